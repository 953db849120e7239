/*
 * Binds one boost cell to its widgets, fills them from Model and hands the remaining time to a
 * BoostCountdown. InitUI has to run before AddEvent and RefreshUI, as both work on the handles it
 * finds. A press changes nothing in the cell itself: it stores the boost's ID and tells the rest
 * of the game by event.
 */
#include "game/ui/screens/BoostInfoView.h"

#include <string>

#include "engine/Engine.h"
#include "engine/storage/Prefs.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIElement.h"

namespace FrameWork {

void BoostInfoView::InitUI(eng::Transform& root) {
    root_ = &root.gameObject();
    itemIcon_ = UIBase::FindUI<eng::Image>(root, "ItemIcon");
    blackImg_ = UIBase::FindUI<eng::Button>(root, "BlackImg");
    activatedTime_ = UIBase::FindUI<eng::Label>(root, "BlackImg/bg/activatedTime");
    itemName_ = UIBase::FindUI<eng::Label>(root, "BlackImg/ItemName");
}

void BoostInfoView::AddEvent() {
    if (eng::Button* b = blackImg_.get()) b->AddListener([this] { OnItemBtnClick(); });
}

void BoostInfoView::RefreshUI() {
    if (!Model) return;
    UIElement::LoadIcon(itemIcon_, Model->admInfo.Icon);
    UIElement::SetText(itemName_, Model->admInfo.Name + " x" + std::to_string(Model->admInfo.Multiple));
    const auto left = static_cast<int>(Model->shopItemInfo.LeftAt(eng::Engine::Get().clock().SecondsNow()));
    if (left <= 0 || !root_) return;
    // With 3661 seconds left the first text is that of 3660, "01:01:00".
    countdown_.Start(left, *root_, [label = activatedTime_](int count) {
        UIElement::SetText(label, BoostCountdown::calcuTime(count));
    });
}

void BoostInfoView::OnItemBtnClick() {
    UIElement::PlayButton();
    if (!Model) return;
    if (eng::Prefs* prefs = eng::Engine::Get().prefs()) prefs->SetInt("ActivatedItemID", Model->admInfo.ID);
    // Sent after the ID is stored, so a listener that reads the key finds the new choice.
    EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_REFRESH_ACTIVATED_ITEM, 0));
}

}  // namespace FrameWork
