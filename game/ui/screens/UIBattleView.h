#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Image;
class RichLabel;
class Slider;
}  // namespace eng

namespace FrameWork {

// The elements of the battle overlay, on its page root. Each frame it shows the arrow on the side
// where a wall stands off screen.
class UIBattleView : public eng::Component {
public:
    static constexpr const char* kTypeName = "UIBattleView";

    void Initialize();
    void Update() override;

    eng::Handle<eng::Button> button_AddGold, button_Pause, button_LeftStick, button_RightStick, button_TapToStart;
    eng::Handle<eng::Slider> slider_ExpBar;
    eng::Handle<eng::RichLabel> waveTxt, levelTxt, goldTxt, numTxt;
    eng::Handle<eng::Image> tapImage;
    eng::Handle<eng::GameObject> warning_left, warning_right;
};

}  // namespace FrameWork
