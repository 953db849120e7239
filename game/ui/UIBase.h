#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "game/ui/UIData.h"

namespace FrameWork {

// Base of every page. UIMgr creates the page as a component on its own object and calls Open; the
// page asks the asset loader for its template (key: the page's uiName), instantiates it under the UI
// root when it arrives and then runs its hooks:
//
//   open:  OnAwake, (template arrives), OnStart, AddEventListener, FillStaticContent, FillDynamicContent
//   close: OnHide, RemoveEventListener, OnDispose
//
// A page overrides the hooks it needs; the others do nothing.
//
// A page closed while its template is still on the way is disposed at once; the template, when it
// arrives, is dropped.
class UIBase : public eng::Component {
public:
    int m_iPageId = 0;
    eng::Handle<eng::GameObject> m_PageRoot;
    std::shared_ptr<UIData> m_uiData;
    std::any m_Data;  // the page argument of UIMgr::Open or UIMgr::Show

    int PageId() const { return m_iPageId; }
    void PageId(int id) { m_iPageId = id; }
    eng::Transform* PageUI() const;
    // False without a page root, else whether the root object itself is active.
    bool IsActive() const;

    void Open(std::shared_ptr<UIData> uidata, std::any data);
    void OnLoadRes(const eng::ObjectTemplate& objectTemplate);
    void InitUI();
    void Close();
    void Dispose();
    void Show(std::any data);
    void Hide();

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void AddEventListener() {}
    virtual void FillStaticContent() {}
    virtual void FillDynamicContent() {}
    virtual void RemoveEventListener() {}
    virtual void OnHide() {}
    virtual void OnShow() {}
    virtual void OnDispose() {}
    virtual void OnReturn();
    virtual void OnClose();

    // The component T on the element at path below root, as the screens' views bind their elements.
    // A missing element or component warns naming the page and the path, and gives nullptr.
    template <class T>
    static T* FindUI(const eng::Transform& root, std::string_view path) {
        const eng::Transform* element = root.Find(path);
        T* found = element ? element->gameObject().GetComponent<T>() : nullptr;
        if (!found) MissingElement(root, path);
        return found;
    }
    // The element's transform, with the same warning when it is missing.
    static eng::Transform* FindTransform(const eng::Transform& root, std::string_view path);
    // The element's object, with the same warning when it is missing.
    static eng::GameObject* FindObject(const eng::Transform& root, std::string_view path);

private:
    static void MissingElement(const eng::Transform& root, std::string_view path);
};

}  // namespace FrameWork
