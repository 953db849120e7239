#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace FrameWork {

// The elements of the settings page: the vibration switch, the switches of our own (music, sound,
// number notation, each with an on and an off look), the save transfer buttons, and the privacy
// page and paste confirmation shown over it.
class UISettingView {
public:
    struct Toggle {
        eng::Handle<eng::Button> button;
        eng::Handle<eng::GameObject> onImg, offImg, onIcon, offIcon;
        eng::Handle<eng::Label> text;
    };

    void InitUI(eng::Transform& pageRoot);

    eng::Handle<eng::GameObject> Background;  // the panel that pops in and out
    eng::Handle<eng::Button> VirbrateBtn, PrivacyBtn, CloseBtn;
    eng::Handle<eng::GameObject> UsableImg, vibrateImg, UnusableImg, unvibrateImg;
    eng::Handle<eng::Label> virbrateTxt;
    eng::Handle<eng::Button> ClearCaches;  // found; nothing is wired to it

    Toggle music, sound, notation;
    eng::Handle<eng::Button> copyBtn, pasteBtn;

    eng::Handle<eng::GameObject> privacyPanel, privacyBox;
    eng::Handle<eng::Label> privacyPath;
    eng::Handle<eng::Button> privacyOkBtn;

    eng::Handle<eng::GameObject> confirmPanel, confirmBox;
    eng::Handle<eng::Label> confirmTxt;
    eng::Handle<eng::Button> replaceBtn, cancelBtn;

private:
    static Toggle FindToggle(eng::Transform& pageRoot, const std::string& path);
};

}  // namespace FrameWork
