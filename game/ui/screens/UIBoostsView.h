#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "game/ui/screens/UIBoostsScroll.h"

namespace FrameWork {

// The elements of the boosts page: the panel, the chosen boost at the top, the way to the shop and
// the list of running boosts.
class UIBoostsView {
public:
    void InitUI(eng::Transform& pageRoot);

    eng::Handle<eng::GameObject> bgImg;
    eng::Handle<eng::Image> itemIcon;
    eng::Handle<eng::Label> activatedTime;
    eng::Handle<eng::RichLabel> activatedTip;  // shown while no boost is chosen
    eng::Handle<eng::Button> openBtn;
    eng::Handle<eng::Button> closeBtn;
    eng::Handle<UIBoostsScroll> scroll;
};

}  // namespace FrameWork
