#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/CoreEvent.h"
#include "game/core/SingletonComponent.h"
#include "game/ui/UIData.h"

namespace FrameWork {

class UIBase;

// Opens, stacks, hides and closes the pages. Each page id has a row in the "UISettings" table that
// names its page class (found in the engine's component registry, where the launcher registers the
// page classes) and its template. Open pages are kept oldest first; when a page's template has
// loaded, its window type decides what happens to the pages beneath it (OpenSuccess).
class UIMgr : public SingletonComponent<UIMgr> {
public:
    static constexpr const char* kTypeName = "UIMgr";

    int iCurPanelDepth = 0;
    std::vector<std::shared_ptr<UIData>> m_queueUIOpened;
    bool IsSphlashHiding = false;
    // A splash picture the scene data may hand over; the manager only removes it.
    eng::Handle<eng::GameObject> m_gUISphlash;
    int lastMaskPanelLayer = 5;  // the engine draws every page root on its one UI layer
    int ReturnPageID = -1;

    void Init() override;
    void Dispose() override;
    // Stops listening when the object goes, however it goes: the bus must never call a dead manager.
    void OnDestroy() override;

    // The parent of every page root: the child "UIRoot" of the start-up driver's object. nullptr
    // (logged) when the start scene has none.
    eng::Transform* UIRoot();

    void Open(int pageID, std::any param = {});
    void Close(int pageID);
    void Return(int pageID);
    void Show(int pageID, std::any data = {});
    void Hide(int pageID);
    // The topmost entry with the id; -1 gives the top entry. nullptr when there is none.
    std::shared_ptr<UIData> GetPage(int pageID) const;
    std::shared_ptr<UIData> GetPrePage(int pageID) const;
    void ClosePrePage(int pageID);
    bool GetPageIsOpened(int pageID) const;
    void CloseAllExcept(int pageID);
    void CloseAll();
    // Spares nothing, as its callers expect of CloseAll.
    void CloseAllExceptLoadingWindow();
    std::shared_ptr<UIData> GetCurrUIData() const;
    std::shared_ptr<UIData> GetEffectMaskUIData() const;
    void HideSphlash();
    // The window-type rules for the page that has just loaded; pageID is not used.
    void OpenSuccess(int type, int pageID);

    void OnLoadSuccess(const CoreEvent<std::shared_ptr<UIData>>& e);
    void OnUILoadFail(const CoreEvent<std::shared_ptr<UIData>>& e);
    void OnWaiting(const CoreEvent<int>& e);
    // The player hears once, on the tip page, that progress cannot be saved, and why.
    void OnSaveFailed(const CoreEvent<std::string>& e);
    static constexpr const char* kSaveFailedTip = "Progress cannot be saved: ";
    static constexpr float kSaveFailedTipSeconds = 6;

private:
    static bool ValidId(int pageID);
    // Index of the topmost entry with the id, or -1.
    int Find(int pageID) const;
    // Removes the entry at index and closes its page.
    void CloseAt(size_t index);
    void RemoveListeners();

    eng::Handle<eng::GameObject> m_UIRoot;  // the UIRoot object, cached
};

}  // namespace FrameWork
