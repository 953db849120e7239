#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/CoreEvent.h"
#include "game/data/SKILL_LEVELUP_MODE.h"
#include "game/ui/screens/UISkillsView.h"

namespace FrameWork {

// The skills screen's logic: the mode buttons, the list rebuilt whenever skills or gold change, and
// the panel sliding up on open and down before the page closes.
class UISkillsPresenter {
public:
    UISkillsPresenter() = default;
    UISkillsPresenter(const UISkillsPresenter&) = delete;
    UISkillsPresenter& operator=(const UISkillsPresenter&) = delete;
    ~UISkillsPresenter() { RemoveEvents(); }

    void Initialize(eng::GameObject& pageRoot);
    // Draws the image of the current mode's button only.
    void RefershUI();
    void AddEvent();
    void RegisterEvents();
    void RemoveEvents();
    void RefreshUISkills(const CoreEvent<int>& e);

    void OnOneClicked() { OnModeClicked(SKILL_LEVELUP_MODE::ONE); }
    void OnTenClicked() { OnModeClicked(SKILL_LEVELUP_MODE::TEN); }
    void OnFiftyClicked() { OnModeClicked(SKILL_LEVELUP_MODE::FIFTY); }
    void OnMaxClicked() { OnModeClicked(SKILL_LEVELUP_MODE::MAX); }
    void OnCloseClicked();

    const UISkillsView& view() const { return view_; }

private:
    void OnModeClicked(SKILL_LEVELUP_MODE mode);
    void Rebuild();

    UISkillsView view_;
    eng::TweenHandle slide_;
    bool listening_ = false;
    bool closing_ = false;
};

}  // namespace FrameWork
