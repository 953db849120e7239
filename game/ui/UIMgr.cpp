/*
 * Keeps the list of open pages and moves each page through it. Open either shows a page that is
 * already listed or creates its component, lists its record and starts the load. The outcome comes
 * back over the event bus: success applies the window-type rules to the pages beneath, failure
 * drops the record. Closing goes through CloseAt, which unlists the entry before the page's own
 * hooks run, so those hooks see a list without it.
 */
#include "game/ui/UIMgr.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/core/GameMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIBase.h"
#include "game/ui/screens/UITipsVO.h"

namespace FrameWork {
namespace {

using DataEvent = CoreEvent<std::shared_ptr<UIData>>;

void OpenFailed(int pageID) { eng::log::Error("UI [ " + std::to_string(pageID) + " ] Open Failed!"); }

}  // namespace

void UIMgr::Init() {
    iCurPanelDepth = 0;
    // A second start-up (the config store loaded again) must not leave the old pages on screen with
    // nobody left to close them, nor hear every load twice.
    CloseAll();
    RemoveListeners();
    EventMgr::AddEventListener<std::shared_ptr<UIData>>(ECoreEventType::EID_UI_LoadFail, this, &UIMgr::OnUILoadFail);
    EventMgr::AddEventListener<std::shared_ptr<UIData>>(ECoreEventType::EID_UI_LoadSuccess, this, &UIMgr::OnLoadSuccess);
    EventMgr::AddEventListener<int>(ECoreEventType::EID_Waiting, this, &UIMgr::OnWaiting);
    EventMgr::AddEventListener<std::string>(ECoreEventType::EID_SaveFailed, this, &UIMgr::OnSaveFailed);
    m_queueUIOpened.clear();
    SingletonComponent<UIMgr>::Init();
}

void UIMgr::Dispose() {
    RemoveListeners();
    SingletonComponent<UIMgr>::Dispose();
}

void UIMgr::OnDestroy() { RemoveListeners(); }

// Mirrors the registrations in Init: a listener added there needs its line here too, or a second
// Init would register it twice and the bus would keep it after the manager has gone.
void UIMgr::RemoveListeners() {
    EventMgr::RemoveEventListener<std::shared_ptr<UIData>>(ECoreEventType::EID_UI_LoadFail, this, &UIMgr::OnUILoadFail);
    EventMgr::RemoveEventListener<std::shared_ptr<UIData>>(ECoreEventType::EID_UI_LoadSuccess, this, &UIMgr::OnLoadSuccess);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_Waiting, this, &UIMgr::OnWaiting);
    EventMgr::RemoveEventListener<std::string>(ECoreEventType::EID_SaveFailed, this, &UIMgr::OnSaveFailed);
}

eng::Transform* UIMgr::UIRoot() {
    if (!m_UIRoot) {
        // Looked up by name: asking GameMgr::Instance would start a second game when there is none.
        const std::string path = std::string(GameMgr::kTypeName) + "/UIRoot";
        m_UIRoot = gameObject().world().Find(path);
        // A failed lookup leaves the handle empty, so the next call searches again.
        if (!m_UIRoot) eng::log::Error("UIMgr: no '" + path + "' object to put the pages under");
    }
    eng::GameObject* root = m_UIRoot.get();
    return root ? &root->transform() : nullptr;
}

bool UIMgr::ValidId(int pageID) { return pageID > 0 && pageID < Constants::MaxUIPageID; }

int UIMgr::Find(int pageID) const {
    // The test comes before the decrement takes effect in the body: with three entries i is 2, 1,
    // 0, and an empty list never enters the loop.
    for (size_t i = m_queueUIOpened.size(); i-- > 0;)
        if (m_queueUIOpened[i]->m_page == pageID) return static_cast<int>(i);
    return -1;
}

void UIMgr::Open(int pageID, std::any param) {
    if (!ValidId(pageID)) {
        OpenFailed(pageID);
        return;
    }
    // A page is listed from the moment its load is requested, so this can reach one whose template
    // is still on the way; its OnShow then runs before OnStart.
    if (std::shared_ptr<UIData> open = GetPage(pageID)) {
        if (UIBase* page = open->m_ui.get()) page->Show(std::move(param));
        return;
    }
    // Starting from 0, the first page gets depth 10 and the next 20. The step is taken before the
    // row is read, so a page refused below still uses one, and CloseAt does not give it back.
    iCurPanelDepth += Constants::UIDepthAdd;
    auto uidata = std::make_shared<UIData>(pageID, iCurPanelDepth);
    // A missing row leaves the mode at 0, so it ends here too, with only the record's warning
    // logged.
    if (uidata->m_uiMode != EUIMode::CSharpMode) return;

    // The same uiName is the registry key here and the template key in UIBase::Open, so class and
    // template must share that name.
    std::unique_ptr<eng::Component> made = eng::Engine::Get().registry().Create(uidata->m_uiName);
    // The cast gives null both for a name the registry did not create and for a component that is
    // no page; in the second case made frees it on return.
    if (!dynamic_cast<UIBase*>(made.get())) {
        OpenFailed(pageID);
        return;
    }
    auto* page = static_cast<UIBase*>(gameObject().AddComponent(std::move(made)));
    uidata->m_ui = page;
    // Listed before the load starts, so the load events find the entry however soon they come.
    m_queueUIOpened.push_back(uidata);
    // This is the list's size after the push, not a unique key: with three pages open, closing one
    // and opening another gives 3 again.
    uidata->m_id = std::max<int>(1, static_cast<int>(m_queueUIOpened.size()));
    page->Open(uidata, std::move(param));
}

void UIMgr::CloseAt(size_t index) {
    // This copy keeps the record alive after the erase. Erasing before Close means a hook that
    // closes the same id again does not find this entry, so the page is not closed twice.
    std::shared_ptr<UIData> uidata = m_queueUIOpened[index];
    m_queueUIOpened.erase(m_queueUIOpened.begin() + static_cast<std::ptrdiff_t>(index));
    if (UIBase* page = uidata->m_ui.get()) page->Close();
    uidata->Dispose();
}

void UIMgr::Close(int pageID) {
    int index = ValidId(pageID) ? Find(pageID) : -1;
    if (index >= 0) CloseAt(static_cast<size_t>(index));
}

// ReturnPageID remembers where the walk began, and the step down closes only that page. With Full
// A, Popup B and Popup C open, oldest first, Return(C) closes C and shows B; as B is a popup the
// walk goes on and shows A, leaving B open, and A being Full ends it and resets ReturnPageID to
// -1.
void UIMgr::Return(int pageID) {
    while (ValidId(pageID)) {
        if (ReturnPageID == -1) ReturnPageID = pageID;
        // Fetched before the close: once pageID is off the list, the entry beneath it can no
        // longer be found through it.
        std::shared_ptr<UIData> pre = GetPrePage(pageID);
        if (!pre) {
            Close(pageID);
            ReturnPageID = -1;
            return;
        }
        if (pageID == ReturnPageID) Close(pageID);
        if (UIBase* page = pre->m_ui.get()) page->OnShow();
        if (pre->m_uiWindowType == EUIWindowType::Popup) {
            pageID = pre->m_page;
            continue;
        }
        if (pre->m_uiWindowType == EUIWindowType::Full) ReturnPageID = -1;
        return;
    }
}

void UIMgr::Show(int pageID, std::any data) {
    // The id check keeps out -1, which GetPage by itself would take as the top entry.
    std::shared_ptr<UIData> open = ValidId(pageID) ? GetPage(pageID) : nullptr;
    if (!open) return;
    if (UIBase* page = open->m_ui.get()) page->Show(std::move(data));
}

void UIMgr::Hide(int pageID) {
    std::shared_ptr<UIData> open = ValidId(pageID) ? GetPage(pageID) : nullptr;
    if (!open) return;
    if (UIBase* page = open->m_ui.get()) page->Hide();
}

std::shared_ptr<UIData> UIMgr::GetPage(int pageID) const {
    if (pageID == -1) return GetCurrUIData();
    if (!ValidId(pageID)) return nullptr;
    int index = Find(pageID);
    return index >= 0 ? m_queueUIOpened[static_cast<size_t>(index)] : nullptr;
}

std::shared_ptr<UIData> UIMgr::GetPrePage(int pageID) const {
    int index = ValidId(pageID) ? Find(pageID) : -1;
    // Index 0 is the bottom entry with nothing beneath it, so it gives nullptr just as an unknown
    // id does.
    return index > 0 ? m_queueUIOpened[static_cast<size_t>(index - 1)] : nullptr;
}

// Closes the page pageID itself, provided another lies beneath it; the bottom page stays open.
void UIMgr::ClosePrePage(int pageID) {
    if (GetPrePage(pageID)) Close(pageID);
}

bool UIMgr::GetPageIsOpened(int pageID) const { return ValidId(pageID) && Find(pageID) >= 0; }

// Closes from the top down to the match and leaves the pages under it: with 1, 2, 3, 4 open,
// keeping 2 leaves 1 and 2. If pageID is not open, the whole list is closed.
void UIMgr::CloseAllExcept(int pageID) {
    while (!m_queueUIOpened.empty() && m_queueUIOpened.back()->m_page != pageID) CloseAt(m_queueUIOpened.size() - 1);
}

// The list is read again on each pass, so a page that a closing hook opens is closed as well.
void UIMgr::CloseAll() {
    while (!m_queueUIOpened.empty()) CloseAt(m_queueUIOpened.size() - 1);
}

void UIMgr::CloseAllExceptLoadingWindow() { CloseAll(); }

std::shared_ptr<UIData> UIMgr::GetCurrUIData() const {
    return m_queueUIOpened.empty() ? nullptr : m_queueUIOpened.back();
}

std::shared_ptr<UIData> UIMgr::GetEffectMaskUIData() const {
    // Only NoEffect is passed over; a page with mask type None counts. An empty list ends in the
    // error below.
    for (size_t i = m_queueUIOpened.size(); i-- > 0;)
        if (m_queueUIOpened[i]->m_UIMaskType != EUIMaskType::NoEffect) return m_queueUIOpened[i];
    eng::log::Error("GetEffectMaskUIData Error");
    return nullptr;
}

// The flag is set even when there was no splash, so OnLoadSuccess does not call this again for
// later pages.
void UIMgr::HideSphlash() {
    if (eng::GameObject* splash = m_gUISphlash.get()) gameObject().world().Destroy(splash);
    m_gUISphlash.reset();
    IsSphlashHiding = true;
}

// A full page hides what it covers down to the nearest full page, while a popup only clears the
// tips directly under it. Take Full A, Popup B and Tips T beneath the new page: a full page closes
// T, then hides B and A and stops; a popup closes T and stops at B.
void UIMgr::OpenSuccess(int type, int /*pageID*/) {
    const auto windowType = static_cast<EUIWindowType>(type);
    if (windowType != EUIWindowType::Popup && windowType != EUIWindowType::Full) return;
    // The walk starts from size() - 1, which would wrap to a huge index on an empty list.
    if (m_queueUIOpened.empty()) return;
    // Walk down from the entry beneath the top one; closing a Tips entry shifts the ones above it,
    // which the walk has already passed.
    for (size_t i = m_queueUIOpened.size() - 1; i-- > 0;) {
        UIData& below = *m_queueUIOpened[i];
        switch (below.m_uiWindowType) {
            case EUIWindowType::Other:
                continue;
            case EUIWindowType::Tips:
                // CloseAt drops the list's hold on the record, so below must not be used after
                // this call.
                CloseAt(i);
                continue;
            case EUIWindowType::Null:
                if (windowType == EUIWindowType::Full) continue;
                return;
            case EUIWindowType::Popup:
                if (windowType == EUIWindowType::Popup) return;
                // OnHide is only the hook: the page stays listed, and Return later calls its
                // OnShow.
                if (UIBase* page = below.m_ui.get()) page->OnHide();
                continue;
            case EUIWindowType::Full:
                if (windowType == EUIWindowType::Full)
                    if (UIBase* page = below.m_ui.get()) page->OnHide();
                return;
            default:
                // Values beyond the table's vocabulary stop a walk as the unknown types do.
                return;
        }
    }
}

void UIMgr::OnLoadSuccess(const DataEvent& e) {
    if (!e.Data()) return;
    if (!IsSphlashHiding) HideSphlash();
    OpenSuccess(static_cast<int>(e.Data()->m_uiWindowType), e.Data()->m_page);
}

// Compares records, not ids, so another record with the same page id stays. The page is not closed
// here, because UIBase::OnLoadRes destroys it itself after sending the event.
void UIMgr::OnUILoadFail(const DataEvent& e) {
    for (size_t i = 0; i < m_queueUIOpened.size(); ++i) {
        if (m_queueUIOpened[i] == e.Data()) {
            m_queueUIOpened.erase(m_queueUIOpened.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void UIMgr::OnWaiting(const CoreEvent<int>& /*e*/) {}

// Goes through Open, so if the tip page is already up it gets the new message through Show instead
// of a second page.
void UIMgr::OnSaveFailed(const CoreEvent<std::string>& e) {
    UITipsVO vo;
    vo.Content = std::string(kSaveFailedTip) + e.Data() + ". The game keeps trying.";
    vo.Duration = kSaveFailedTipSeconds;
    vo.ClickToClose = true;
    Open(EUIPageID::UITipsPanel, vo);
}

}  // namespace FrameWork
