#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace FrameWork {

// The elements of the diamond reward page.
class UIGetDiamondView {
public:
    void InitUI(eng::Transform& pageRoot);

    eng::Handle<eng::GameObject> getDiamond;  // the panel that pops in and out
    eng::Handle<eng::GameObject> selectbtn;   // the two choices
    eng::Handle<eng::Button> btnGray;         // take the plain bonus
    eng::Handle<eng::Button> btnPurple;       // watch a video for more
    eng::Handle<eng::Label> collectTxt;
    eng::Handle<eng::Button> okBtn;  // closes once the video has paid
    eng::Handle<eng::Label> rewardValue;
};

}  // namespace FrameWork
