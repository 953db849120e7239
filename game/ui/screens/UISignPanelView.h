#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace FrameWork {

// The elements of the daily sign-in page: the calendar, the two claim buttons and the reward note.
class UISignPanelView {
public:
    // One day of the calendar, "BgImg/SignItems/ItemN".
    struct Day {
        eng::Handle<eng::GameObject> enableImg;
        eng::Handle<eng::Image> icon;       // enableImg/Icon: the large icon
        eng::Handle<eng::GameObject> signedImg;  // enableImg/signedImg: the collected mark
        eng::Handle<eng::GameObject> disableImg;  // the collected shade
        eng::Handle<eng::Label> itemName;
        eng::Handle<eng::Image> itemIcon;   // the small icon
        eng::Handle<eng::Label> itemCost;   // itemIcon/itemCost: the amount
    };

    void InitUI(eng::Transform& pageRoot);
    // The day items, from "Item1" on; a day without its item is warned about once, here.
    void InitDays(eng::Transform& pageRoot, size_t days);

    eng::Handle<eng::GameObject> bgImg;
    eng::Handle<eng::Button> closeBtn, signBtn, adsBtn, sureBtn;
    eng::Handle<eng::Label> signText, adsText, tipCount;
    eng::Handle<eng::GameObject> signGray, adsGray;
    eng::Handle<eng::GameObject> tipPanel, tipBg;
    eng::Handle<eng::Image> tipIcon;
    std::vector<Day> days;
};

}  // namespace FrameWork
