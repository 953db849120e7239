/*
 * Drives the top panel of the boosts screen and its two buttons. Initialize wires the view and
 * draws it once; after RegisterEvents, each refresh event runs RefreshUI again. RefreshUI picks a
 * boost from the saved choice and the shop data, ShowBoost sets the icon and the tip, and
 * ActivatedTime starts the countdown. The event's own value is not used, so the saved choice must
 * be written before the event is sent.
 */
#include "game/ui/screens/UIBoostsPresenter.h"

#include <string>

#include "engine/Engine.h"
#include "engine/storage/Prefs.h"
#include "game/config/ADMultipleItemInfo.h"
#include "game/config/ConfigMgr.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/DataMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UIElement.h"
#include "game/ui/UIMgr.h"

namespace FrameWork {

void UIBoostsPresenter::Initialize(eng::GameObject& pageRoot) {
    view_.InitUI(pageRoot.transform());
    if (eng::Button* b = view_.closeBtn.get()) b->AddListener([this] { OnCloseClicked(); });
    if (eng::Button* b = view_.openBtn.get()) b->AddListener([this] { OnOpenShopClicked(); });
    if (eng::GameObject* panel = view_.bgImg.get()) UIAnimation::PopIn(panel->transform());
    RefreshUI();
}

void UIBoostsPresenter::RegisterEvents() {
    // The flag keeps a repeated call from registering twice, and lets the destructor call
    // RemoveEvents whether or not the page already has.
    if (listening_) return;
    EventMgr::AddEventListener<int>(ECoreEventType::EID_REFRESH_ACTIVATED_ITEM, this, &UIBoostsPresenter::RefreshActivatedItem);
    listening_ = true;
}

void UIBoostsPresenter::RemoveEvents() {
    if (!listening_) return;
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_REFRESH_ACTIVATED_ITEM, this, &UIBoostsPresenter::RefreshActivatedItem);
    listening_ = false;
}

void UIBoostsPresenter::RefreshActivatedItem(const CoreEvent<int>& /*e*/) { RefreshUI(); }

void UIBoostsPresenter::RefreshUI() {
    eng::Prefs* prefs = eng::Engine::Get().prefs();
    // 0 stands for no choice, and is also what a missing preference store gives.
    const int id = prefs ? prefs->GetInt("ActivatedItemID", 0) : 0;
    const auto& boosts = DataMgr::Instance().GetShopData().shopDataDic().ShopDic;
    if (id > 0) {
        // A chosen boost that has run out leaves the panel as it is.
        if (const ShopItemInfo* chosen = boosts.Find(id)) ShowBoost(*chosen);
        return;
    }
    // The panel is first set to its empty state, which ShowBoost reverses. The tip therefore stays
    // only when there is no boost at all.
    UIElement::SetShown(view_.activatedTip, true);
    UIElement::SetShown(view_.itemIcon, false);
    // The first boost is the first in the dictionary's own order.
    if (boosts.begin() != boosts.end()) ShowBoost(boosts.begin()->second);
}

void UIBoostsPresenter::ShowBoost(const ShopItemInfo& sii) {
    UIElement::SetShown(view_.itemIcon, true);
    UIElement::SetShown(view_.activatedTip, false);
    if (const ConfigRow* row = ConfigMgr::Instance().getLine(sii.itemID, "ADMultipleItem"))
        UIElement::LoadIcon(view_.itemIcon, ConfigMgr::DicToObject<ADMultipleItemInfo>(*row).Icon);
    ActivatedTime(sii);
}

void UIBoostsPresenter::ActivatedTime(const ShopItemInfo& sii) {
    const auto left = static_cast<int>(sii.LeftAt(eng::Engine::Get().clock().SecondsNow()));
    if (left <= 0) return;
    eng::Label* label = view_.activatedTime.get();
    if (!label) return;
    // The callback keeps a handle to the label, not the raw pointer, because it runs long after
    // this call.
    countdown_.Start(left, label->gameObject(), [label = view_.activatedTime](int count) {
        UIElement::SetText(label, BoostCountdown::calcuTime(count));
    });
}

void UIBoostsPresenter::OnCloseClicked() {
    UIElement::PlayButton();
    eng::GameObject* panel = view_.bgImg.get();
    // A second press plays the sound but does not start the pop-out again.
    if (closing_) return;
    closing_ = true;
    // Without a panel there is nothing to animate, so the page closes at once.
    if (!panel) {
        UIMgr::Instance().Close(EUIPageID::UIBoosts);
        return;
    }
    UIAnimation::PopOut(panel->transform(), EUIPageID::UIBoosts);
}

void UIBoostsPresenter::OnOpenShopClicked() {
    UIElement::PlayButton();
    // Unlike the close button, this skips the pop-out and closes the page before the shop opens.
    UIMgr::Instance().Close(EUIPageID::UIBoosts);
    UIMgr::Instance().Open(EUIPageID::UIShop);
}

}  // namespace FrameWork
