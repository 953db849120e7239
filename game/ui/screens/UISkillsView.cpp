#include "game/ui/screens/UISkillsView.h"

#include "engine/ui/ScrollList.h"
#include "game/ui/UIBase.h"

namespace FrameWork {

void UISkillsView::InitUI(eng::Transform& pageRoot) {
    root = UIBase::FindObject(pageRoot, "BgImg");
    closeBtn = UIBase::FindUI<eng::Button>(pageRoot, "BgImg/CloseBtn");
    for (size_t i = 0; i < modeBtns.size(); ++i) {
        modeBtns[i] = UIBase::FindUI<eng::Button>(pageRoot, kModePaths[i]);
        modeImgs[i] = UIBase::FindUI<eng::Image>(pageRoot, kModePaths[i]);
    }
    stopPos = UIBase::FindObject(pageRoot, "StopPos");
    startPos = UIBase::FindObject(pageRoot, "StartPos");
    // The list's adapter joins the template's scroll list here; it fills the rows when it starts.
    if (eng::ScrollList* list = UIBase::FindUI<eng::ScrollList>(pageRoot, "BgImg/Scroll View")) {
        scroll = list->gameObject().GetOrAddComponent<UISkillsScroll>();
    }
}

}  // namespace FrameWork
