/*
 * Carries a page from the request for its template to its disposal. Open stores the record and
 * argument and asks for the template, OnLoadRes puts it under UIMgr's root and announces the
 * outcome on the event bus, and InitUI then runs the start and fill hooks. Close ends in Dispose,
 * which tears the page down. A set m_uiData also marks the page as live: disposal and a failed
 * load reset it, and late calls test it before acting.
 */
#include "game/ui/UIBase.h"

#include <string>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "game/assets/ResMgr.h"
#include "game/core/CoreEvent.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/ui/UIMgr.h"

namespace FrameWork {

eng::Transform* UIBase::PageUI() const {
    eng::GameObject* root = m_PageRoot.get();
    return root ? &root->transform() : nullptr;
}

bool UIBase::IsActive() const {
    eng::GameObject* root = m_PageRoot.get();
    return root && root->activeSelf();
}

void UIBase::Open(std::shared_ptr<UIData> uidata, std::any data) {
    m_uiData = std::move(uidata);
    m_Data = std::move(data);
    // The record and argument are already stored here, but there is no page root yet, so an
    // OnAwake override cannot look up elements.
    OnAwake();
    // The page may be gone before its template arrives: the callback holds it weakly.
    eng::Handle<UIBase> self(this);
    ResMgr::Instance().LoadAssets<eng::ObjectTemplate>(m_uiData->m_uiName, [self](const eng::ObjectTemplate& t) {
        if (UIBase* page = self.get()) page->OnLoadRes(t);
    });
}

void UIBase::OnLoadRes(const eng::ObjectTemplate& objectTemplate) {
    // No record means the page was disposed before its template came, so nothing is instantiated.
    if (!m_uiData) return;
    eng::GameObject* root = eng::Engine::Get().assets().Instantiate(objectTemplate, UIMgr::Instance().UIRoot());
    if (!root || !root->transform().isRect()) {
        eng::log::Error("UI template '" + objectTemplate.key + "' has no UI root");
        // m_PageRoot is not set yet, so Dispose would not find this object; it has to be destroyed
        // here.
        if (root) gameObject().world().Destroy(root);
        std::shared_ptr<UIData> uidata = m_uiData;
        // UIMgr drops the record from its open list by comparing pointers, so the event must carry
        // this same shared record, not a copy.
        EventMgr::DispatchEvent(CoreEvent<std::shared_ptr<UIData>>(ECoreEventType::EID_UI_LoadFail, uidata));
        // Never started, so there is nothing to close: the page object just goes.
        m_uiData.reset();
        gameObject().world().Destroy(this);
        return;
    }
    m_PageRoot = root;
    root->SetName(m_uiData->m_uiName);
    eng::Transform& t = root->transform();
    t.SetLocalScale(eng::Vec3::One());
    t.SetLocalPosition({});
    t.rect()->anchoredPosition = {};
    // A listener running during this dispatch finds m_PageRoot set, but m_UIPageObject is filled
    // only in InitUI.
    EventMgr::DispatchEvent(CoreEvent<std::shared_ptr<UIData>>(ECoreEventType::EID_UI_LoadSuccess, m_uiData));
    InitUI();
}

void UIBase::InitUI() {
    m_uiData->m_UIPageObject = m_PageRoot;
    OnStart();
    AddEventListener();
    FillStaticContent();
    FillDynamicContent();
}

// Leaves UIMgr's open list alone: UIMgr::CloseAt takes the entry off first and then calls this.
// Page code that wants to close itself goes through OnClose.
void UIBase::Close() {
    if (m_uiData) eng::log::Info(m_uiData->m_uiName + ".Close");
    OnHide();
    Dispose();
}

// The two hooks run before the root is destroyed, so they can still reach the page's elements and
// its record.
void UIBase::Dispose() {
    RemoveEventListener();
    OnDispose();
    eng::World& world = gameObject().world();
    if (eng::GameObject* root = m_PageRoot.get()) world.Destroy(root);
    m_PageRoot.reset();
    m_uiData.reset();
    // The argument is this component, not its object: the object is UIMgr's own and carries the
    // other pages too.
    world.Destroy(this);
}

void UIBase::Show(std::any data) {
    // An empty argument keeps the earlier one, so showing a page again without data leaves it with
    // what it was last given.
    if (data.has_value()) m_Data = std::move(data);
    OnShow();
}

void UIBase::Hide() { OnHide(); }

void UIBase::OnReturn() {
    if (m_uiData) UIMgr::Instance().Return(m_uiData->m_page);
}

void UIBase::OnClose() {
    if (m_uiData) UIMgr::Instance().Close(m_uiData->m_page);
}

eng::Transform* UIBase::FindTransform(const eng::Transform& root, std::string_view path) {
    eng::Transform* element = root.Find(path);
    if (!element) MissingElement(root, path);
    return element;
}

eng::GameObject* UIBase::FindObject(const eng::Transform& root, std::string_view path) {
    eng::Transform* element = FindTransform(root, path);
    return element ? &element->gameObject() : nullptr;
}

void UIBase::MissingElement(const eng::Transform& root, std::string_view path) {
    eng::log::Warning(root.gameObject().name() + ": no element '" + std::string(path) + "'");
}

}  // namespace FrameWork
