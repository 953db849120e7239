/*
 * Drives the skills page: the choice of level-up mode, the rebuilding of the list and the sliding
 * panel. The chosen mode lives in the shared SkillData, not here, so a change is written there
 * first, and then the mode marks and the list are redrawn from it. The list is also rebuilt
 * whenever EID_REFRESH_UISKILL arrives, between RegisterEvents and RemoveEvents.
 */
#include "game/ui/screens/UISkillsPresenter.h"

#include "game/assets/SOUND_NAME.h"
#include "game/assets/SoundMgr.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/DataMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UIMgr.h"

namespace FrameWork {

void UISkillsPresenter::Initialize(eng::GameObject& pageRoot) {
    view_.InitUI(pageRoot.transform());
    RefershUI();
    AddEvent();
    eng::GameObject* panel = view_.root.get();
    eng::GameObject* open = view_.stopPos.get();
    if (panel && open) slide_ = UIAnimation::Slide(panel->transform(), open->transform());
}

void UISkillsPresenter::RefershUI() {
    const auto current = static_cast<size_t>(DataMgr::Instance().GetSkillData().skillLevelUpMode);
    // The mode's numeric value is the index of its image, so the enum and modeImgs must keep the
    // same order.
    for (size_t i = 0; i < view_.modeImgs.size(); ++i)
        if (eng::Image* image = view_.modeImgs[i].get()) image->SetEnabled(i == current);
}

void UISkillsPresenter::AddEvent() {
    if (eng::Button* b = view_.closeBtn.get()) b->AddListener([this] { OnCloseClicked(); });
    // Matched to modeBtns by position: 0 is one, 1 is ten, 2 is fifty and 3 is max.
    const std::function<void()> handlers[] = {[this] { OnOneClicked(); }, [this] { OnTenClicked(); },
                                              [this] { OnFiftyClicked(); }, [this] { OnMaxClicked(); }};
    for (size_t i = 0; i < view_.modeBtns.size(); ++i)
        if (eng::Button* b = view_.modeBtns[i].get()) b->AddListener(handlers[i]);
}

void UISkillsPresenter::RegisterEvents() {
    // The flag keeps repeated calls from adding a second listener, which would rebuild the list
    // twice per event.
    if (listening_) return;
    EventMgr::AddEventListener<int>(ECoreEventType::EID_REFRESH_UISKILL, this, &UISkillsPresenter::RefreshUISkills);
    listening_ = true;
}

void UISkillsPresenter::RemoveEvents() {
    if (!listening_) return;
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_REFRESH_UISKILL, this, &UISkillsPresenter::RefreshUISkills);
    listening_ = false;
}

void UISkillsPresenter::RefreshUISkills(const CoreEvent<int>& /*e*/) { Rebuild(); }

void UISkillsPresenter::Rebuild() {
    if (UISkillsScroll* scroll = view_.scroll.get()) scroll->refreshSkillsScroll();
}

void UISkillsPresenter::OnModeClicked(SKILL_LEVELUP_MODE mode) {
    SoundMgr::Instance().playEffect(SOUND_NAME::BTN_EFFECT);
    SkillData& skills = DataMgr::Instance().GetSkillData();
    // Pressing the current mode again plays the sound but spares the rebuild.
    if (skills.skillLevelUpMode == mode) return;
    skills.skillLevelUpMode = mode;
    RefershUI();
    Rebuild();
}

void UISkillsPresenter::OnCloseClicked() {
    SoundMgr::Instance().playEffect(SOUND_NAME::BTN_EFFECT);
    // A second press while the panel slides down must not close the page twice.
    if (closing_) return;
    eng::GameObject* panel = view_.root.get();
    eng::GameObject* closed = view_.startPos.get();
    // Without the panel or its target there is nothing to slide, so the page closes at once.
    if (!panel || !closed) {
        UIMgr::Instance().Close(EUIPageID::UISkills);
        return;
    }
    closing_ = true;
    // The opening slide may still be running; left alive, it would pull the panel against the
    // closing one. The page closes only when the new slide completes.
    slide_.Kill();
    slide_ = UIAnimation::Slide(panel->transform(), closed->transform()).OnComplete([] {
        UIMgr::Instance().Close(EUIPageID::UISkills);
    });
}

}  // namespace FrameWork
