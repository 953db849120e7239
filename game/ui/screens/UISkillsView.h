#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/SKILL_LEVELUP_MODE.h"
#include "game/ui/screens/UISkillsScroll.h"

namespace FrameWork {

// The elements of the skills page: the sliding panel with its close button, the four level-up mode
// buttons, the list, and the two markers of the panel's open and closed heights.
class UISkillsView {
public:
    static constexpr const char* kModePaths[] = {"BgImg/tempImg/oneBtn", "BgImg/tempImg/tenBtn",
                                                  "BgImg/tempImg/fiftyBtn", "BgImg/tempImg/maxBtn"};

    void InitUI(eng::Transform& pageRoot);

    eng::Handle<eng::GameObject> root;  // BgImg, the sliding panel
    eng::Handle<eng::Button> closeBtn;
    // By SKILL_LEVELUP_MODE value: ONE, TEN, FIFTY, MAX.
    std::array<eng::Handle<eng::Button>, 4> modeBtns;
    std::array<eng::Handle<eng::Image>, 4> modeImgs;
    eng::Handle<UISkillsScroll> scroll;
    eng::Handle<eng::GameObject> stopPos;
    eng::Handle<eng::GameObject> startPos;
};

}  // namespace FrameWork
