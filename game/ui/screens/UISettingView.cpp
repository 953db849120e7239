/*
 * Finds the settings page's elements by their path under the page root and keeps a handle to each.
 * InitUI fills the fields in one pass and must run before UISettingPresenter uses them; the music,
 * sound and notation switches share one child layout, so FindToggle looks each of them up.
 */
#include "game/ui/screens/UISettingView.h"

#include "game/ui/UIBase.h"

namespace FrameWork {

// The button sits at the path itself and the other five parts are its children: for
// "Background/MusicBtn" the text is looked up at "Background/MusicBtn/Txt". A new switch needs the
// same child names to work with ShowToggle.
UISettingView::Toggle UISettingView::FindToggle(eng::Transform& pageRoot, const std::string& path) {
    Toggle t;
    t.button = UIBase::FindUI<eng::Button>(pageRoot, path);
    t.onImg = UIBase::FindObject(pageRoot, path + "/OnImg");
    t.offImg = UIBase::FindObject(pageRoot, path + "/OffImg");
    t.onIcon = UIBase::FindObject(pageRoot, path + "/OnIcon");
    t.offIcon = UIBase::FindObject(pageRoot, path + "/OffIcon");
    t.text = UIBase::FindUI<eng::Label>(pageRoot, path + "/Txt");
    return t;
}

void UISettingView::InitUI(eng::Transform& pageRoot) {
    Background = UIBase::FindObject(pageRoot, "Background");
    VirbrateBtn = UIBase::FindUI<eng::Button>(pageRoot, "Background/VirbrateBtn");
    PrivacyBtn = UIBase::FindUI<eng::Button>(pageRoot, "Background/PrivacyBtn");
    CloseBtn = UIBase::FindUI<eng::Button>(pageRoot, "Background/CloseBtn");
    // The vibration switch is looked up piece by piece because its children have other names than
    // FindToggle expects.
    UsableImg = UIBase::FindObject(pageRoot, "Background/VirbrateBtn/UsableImg");
    vibrateImg = UIBase::FindObject(pageRoot, "Background/VirbrateBtn/vibrateImg");
    UnusableImg = UIBase::FindObject(pageRoot, "Background/VirbrateBtn/UnusableImg");
    unvibrateImg = UIBase::FindObject(pageRoot, "Background/VirbrateBtn/unvibrateImg");
    virbrateTxt = UIBase::FindUI<eng::Label>(pageRoot, "Background/VirbrateBtn/virbrateTxt");
    ClearCaches = UIBase::FindUI<eng::Button>(pageRoot, "ClearCaches");

    music = FindToggle(pageRoot, "Background/MusicBtn");
    sound = FindToggle(pageRoot, "Background/SoundBtn");
    notation = FindToggle(pageRoot, "Background/NotationBtn");
    copyBtn = UIBase::FindUI<eng::Button>(pageRoot, "Background/CopyBtn");
    pasteBtn = UIBase::FindUI<eng::Button>(pageRoot, "Background/PasteBtn");

    // This panel and the confirmation are looked up beside Background, not inside it, so they are
    // shown and hidden apart from it.
    privacyPanel = UIBase::FindObject(pageRoot, "PrivacyPanel");
    privacyBox = UIBase::FindObject(pageRoot, "PrivacyPanel/Box");
    privacyPath = UIBase::FindUI<eng::Label>(pageRoot, "PrivacyPanel/Box/PathTxt");
    privacyOkBtn = UIBase::FindUI<eng::Button>(pageRoot, "PrivacyPanel/Box/OkBtn");

    confirmPanel = UIBase::FindObject(pageRoot, "ConfirmPanel");
    confirmBox = UIBase::FindObject(pageRoot, "ConfirmPanel/Box");
    confirmTxt = UIBase::FindUI<eng::Label>(pageRoot, "ConfirmPanel/Box/Txt");
    replaceBtn = UIBase::FindUI<eng::Button>(pageRoot, "ConfirmPanel/Box/ReplaceBtn");
    cancelBtn = UIBase::FindUI<eng::Button>(pageRoot, "ConfirmPanel/Box/CancelBtn");
}

}  // namespace FrameWork
