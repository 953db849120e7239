#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "game/ui/screens/UISettingView.h"

namespace FrameWork {

// The settings page: vibration, music, sound and number notation switch at a press and are stored
// at once; Copy save puts the whole progress on the clipboard, Paste save checks the clipboard's
// text and, once the player confirms, makes it the progress. The game then quits, so that the next
// start loads the pasted progress as any start loads a save.
class UISettingPresenter {
public:
    UISettingView view;

    void Initialize(eng::GameObject& pageRoot);
    void RefreshUI();

    void OnVirbrateClicked();
    void OnPrivacyClicked();
    void OnCloseClicked();

    void OnMusicClicked();
    void OnSoundClicked();
    void OnNotationClicked();
    void OnCopyClicked();
    void OnPasteClicked();
    void OnReplaceClicked();
    void OnCancelClicked();
    void OnPrivacyOkClicked();

private:
    static void ShowToggle(const UISettingView::Toggle& toggle, bool on, const std::string& text);
    static void Tip(const std::string& text);

    std::optional<nlohmann::ordered_json> pasted_;  // checked and waiting for the confirmation
    bool closing_ = false;
};

}  // namespace FrameWork
