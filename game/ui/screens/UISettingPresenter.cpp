/*
 * Runs the settings page: it wires the view's buttons, flips the stored switches and moves a save
 * through the clipboard. Initialize has to come first, because the handlers work on the handles
 * InitUI finds. Each switch changes its setting in DataMgr or SoundMgr, and RefreshUI then redraws
 * all of them from there, so the page holds no copy of its own. Pasting takes two steps:
 * OnPasteClicked parks a checked save in pasted_, then OnReplaceClicked imports it or
 * OnCancelClicked drops it.
 */
#include "game/ui/screens/UISettingPresenter.h"

#include <exception>
#include <functional>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Clipboard.h"
#include "engine/storage/Prefs.h"
#include "game/assets/FileSystem.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SoundMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/DigitText.h"
#include "game/data/LargeNumberModel.h"
#include "game/data/SaveTransfer.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UIElement.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UITipsVO.h"

namespace FrameWork {

namespace {

void PlayButton() { SoundMgr::Instance().playEffect(SOUND_NAME::BTN_EFFECT); }

std::string OnOff(bool on) { return on ? "ON" : "OFF"; }

// A button the page lacks is skipped, so a missing element costs its own function and not the
// whole page.
void Listen(const eng::Handle<eng::Button>& button, std::function<void()> fn) {
    if (eng::Button* b = button.get()) b->AddListener(std::move(fn));
}

// The panel is made visible as a whole; the pop runs on the box within it alone.
void PopInShown(const eng::Handle<eng::GameObject>& panel, const eng::Handle<eng::GameObject>& box) {
    UIElement::SetShown(panel, true);
    if (eng::GameObject* b = box.get()) UIAnimation::PopIn(b->transform());
}

}  // namespace

void UISettingPresenter::Initialize(eng::GameObject& pageRoot) {
    view.InitUI(pageRoot.transform());
    Listen(view.VirbrateBtn, [this] { OnVirbrateClicked(); });
    Listen(view.PrivacyBtn, [this] { OnPrivacyClicked(); });
    Listen(view.CloseBtn, [this] { OnCloseClicked(); });
    Listen(view.music.button, [this] { OnMusicClicked(); });
    Listen(view.sound.button, [this] { OnSoundClicked(); });
    Listen(view.notation.button, [this] { OnNotationClicked(); });
    Listen(view.copyBtn, [this] { OnCopyClicked(); });
    Listen(view.pasteBtn, [this] { OnPasteClicked(); });
    Listen(view.replaceBtn, [this] { OnReplaceClicked(); });
    Listen(view.cancelBtn, [this] { OnCancelClicked(); });
    Listen(view.privacyOkBtn, [this] { OnPrivacyOkClicked(); });
    // Both overlays start hidden, whatever state the page was laid out in.
    UIElement::SetShown(view.privacyPanel, false);
    UIElement::SetShown(view.confirmPanel, false);
    // Without prefs the path label keeps the text it has.
    if (const eng::Prefs* prefs = eng::Engine::Get().prefs())
        UIElement::SetText(view.privacyPath, prefs->file().parent_path().string());
    RefreshUI();
    if (eng::GameObject* panel = view.Background.get()) UIAnimation::PopIn(panel->transform());
}

void UISettingPresenter::RefreshUI() {
    const bool on = DataMgr::Instance().getVibrate();
    // Only the on pictures are switched here; UnusableImg and unvibrateImg are left as they are.
    UIElement::SetShown(view.UsableImg, on);
    UIElement::SetShown(view.vibrateImg, on);
    UIElement::SetText(view.virbrateTxt, on ? "Vibrate:ON" : "Vibrate:OFF");
    const SoundMgr& sound = SoundMgr::Instance();
    ShowToggle(view.music, sound.MusicOn(), "Music:" + OnOff(sound.MusicOn()));
    ShowToggle(view.sound, sound.SoundOn(), "Sound:" + OnOff(sound.SoundOn()));
    const bool scientific = DataMgr::Instance().getScientificNotation();
    // The label reads the same in both states; the pictures alone tell whether scientific notation
    // is on.
    ShowToggle(view.notation, scientific, "Numbers");
}

// The on parts and the off parts get opposite states, so the two looks are not shown together.
void UISettingPresenter::ShowToggle(const UISettingView::Toggle& toggle, bool on, const std::string& text) {
    UIElement::SetShown(toggle.onImg, on);
    UIElement::SetShown(toggle.onIcon, on);
    UIElement::SetShown(toggle.offImg, !on);
    UIElement::SetShown(toggle.offIcon, !on);
    UIElement::SetText(toggle.text, text);
}

void UISettingPresenter::OnVirbrateClicked() {
    PlayButton();
    DataMgr& data = DataMgr::Instance();
    data.setVibrate(!data.getVibrate());
    RefreshUI();
}

void UISettingPresenter::OnPrivacyClicked() {
    PlayButton();
    PopInShown(view.privacyPanel, view.privacyBox);
}

void UISettingPresenter::OnPrivacyOkClicked() {
    PlayButton();
    UIElement::SetShown(view.privacyPanel, false);
}

void UISettingPresenter::OnCloseClicked() {
    PlayButton();
    // closing_ is never set back, so a second press plays the sound but starts no second pop-out.
    if (closing_) return;
    closing_ = true;
    eng::GameObject* panel = view.Background.get();
    // With no panel there is nothing to animate, so the page is closed at once.
    if (!panel) {
        UIMgr::Instance().Close(EUIPageID::UISetting);
        return;
    }
    UIAnimation::PopOut(panel->transform(), EUIPageID::UISetting);
}

void UISettingPresenter::OnMusicClicked() {
    PlayButton();
    SoundMgr& sound = SoundMgr::Instance();
    sound.SetMusicOn(!sound.MusicOn());
    RefreshUI();
}

void UISettingPresenter::OnSoundClicked() {
    SoundMgr& sound = SoundMgr::Instance();
    sound.SetSoundOn(!sound.SoundOn());
    // Heard only when it has just been switched on: the press confirms that sound is back.
    PlayButton();
    RefreshUI();
}

void UISettingPresenter::OnNotationClicked() {
    PlayButton();
    DataMgr& data = DataMgr::Instance();
    data.setScientificNotation(!data.getScientificNotation());
    RefreshUI();
}

void UISettingPresenter::OnCopyClicked() {
    PlayButton();
    DataMgr& data = DataMgr::Instance();
    try {
        // What the clipboard gets is what a restart would load.
        data.SaveOnDevice();
        eng::Engine& engine = eng::Engine::Get();
        engine.clipboard().SetText(SaveTransfer::ToClipboard(SaveTransfer::Export(*engine.prefs())));
    } catch (const std::exception& e) {
        eng::log::Error(std::string("Copy save failed: ") + e.what());
        Tip(std::string("The save could not be copied: ") + e.what());
        // Leaves here so that the success message below is not shown after a failure.
        return;
    }
    Tip("Your save is on the clipboard: paste it on your other machine.");
}

void UISettingPresenter::OnPasteClicked() {
    PlayButton();
    try {
        pasted_ = SaveTransfer::Check(eng::Engine::Get().clipboard().GetText());
    } catch (const SaveTransferError& e) {
        // Check threw before the assignment, so a save accepted by an earlier paste would still be
        // waiting here; it is dropped so that it cannot be confirmed in place of the refused one.
        pasted_.reset();
        eng::log::Warning(std::string("Paste save refused: ") + e.what());
        Tip(std::string("Paste save: ") + e.what() + ". Nothing was changed.");
        return;
    }
    const nlohmann::ordered_json& character = (*pasted_)["members"]["_characterData"];
    // Gold is held as digit text, so it is parsed before being shortened; an absent key counts as
    // 0 gold, and an absent stage as stage 1.
    const std::string gold = LargeNumberModel::GetAbbreviationNumber(DigitText::Parse(character.value("Gold", "0")));
    UIElement::SetText(view.confirmTxt, "Replace your progress with the pasted save (stage " +
                                            std::to_string(character.value("CurStageLevel", 1)) + ", " + gold +
                                            " gold)? Your progress now is kept as " + SaveTransfer::kReplacedFile + ".");
    // Nothing is imported yet: the checked save waits in pasted_ for one of the panel's two
    // buttons.
    PopInShown(view.confirmPanel, view.confirmBox);
}

void UISettingPresenter::OnCancelClicked() {
    PlayButton();
    pasted_.reset();
    UIElement::SetShown(view.confirmPanel, false);
}

void UISettingPresenter::OnReplaceClicked() {
    PlayButton();
    // pasted_ is set only between an accepted paste and its answer, so a repeated press does
    // nothing.
    if (!pasted_) return;
    eng::Engine& engine = eng::Engine::Get();
    DataMgr& data = DataMgr::Instance();
    try {
        // Saved first, so that the kept copy holds this very moment.
        data.SaveOnDevice();
        SaveTransfer::Import(*engine.prefs(), FileSystem::GetAndroidDocumentsPath(), *pasted_);
    } catch (const std::exception& e) {
        eng::log::Error(std::string("Paste save failed: ") + e.what());
        Tip(std::string("Nothing was changed: ") + e.what() + ".");
        // The failed save is let go and the panel hidden, so another try starts with a new paste.
        pasted_.reset();
        UIElement::SetShown(view.confirmPanel, false);
        return;
    }
    pasted_.reset();
    // Reached only once Import has returned without throwing; a failed import has left above.
    data.ProgressReplaced();
    eng::log::Info("Paste save: the progress is replaced; the game quits so that the next start loads it");
    UITipsVO vo;
    vo.Content = "Save pasted. The game closes now: start it again to play on.";
    vo.Duration = 2;
    // The quit waits for the message to time out, so that the player can read it first.
    vo.OnTimeOutHandler = [] { eng::Engine::Get().RequestQuit(); };
    UIMgr::Instance().Open(EUIPageID::UITipsPanel, vo);
}

void UISettingPresenter::Tip(const std::string& text) {
    UITipsVO vo;
    vo.Content = text;
    vo.Duration = 3;
    vo.ClickToClose = true;
    UIMgr::Instance().Open(EUIPageID::UITipsPanel, vo);
}

}  // namespace FrameWork
