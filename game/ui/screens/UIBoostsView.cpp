/*
 * Fills the page's handles by looking up elements by path under the page root. The list component
 * is fetched from, or added to, the object that carries the ScrollList.
 */
#include "game/ui/screens/UIBoostsView.h"

#include "engine/ui/ScrollList.h"
#include "game/ui/UIBase.h"

namespace FrameWork {

void UIBoostsView::InitUI(eng::Transform& pageRoot) {
    bgImg = UIBase::FindObject(pageRoot, "BgImg");
    itemIcon = UIBase::FindUI<eng::Image>(pageRoot, "BgImg/ActiveBoost/ItemIcon");
    activatedTime = UIBase::FindUI<eng::Label>(pageRoot, "BgImg/ActiveBoost/Image/activatedTime");
    activatedTip = UIBase::FindUI<eng::RichLabel>(pageRoot, "BgImg/ActiveBoost/ActivatedTip");
    openBtn = UIBase::FindUI<eng::Button>(pageRoot, "BgImg/ShopImage/OpenBtn");
    closeBtn = UIBase::FindUI<eng::Button>(pageRoot, "BgImg/CloseBtn");
    // Without a ScrollList there is no object to carry the component, and scroll stays empty.
    if (eng::ScrollList* list = UIBase::FindUI<eng::ScrollList>(pageRoot, "BgImg/Scroll View")) {
        scroll = list->gameObject().GetOrAddComponent<UIBoostsScroll>();
    }
}

}  // namespace FrameWork
