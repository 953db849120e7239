#pragma once

#include "engine/core/GameObject.h"
#include "game/core/CoreEvent.h"
#include "game/data/ShopItemInfo.h"
#include "game/ui/screens/BoostCountdown.h"
#include "game/ui/screens/UIBoostsView.h"

namespace FrameWork {

// The boosts screen's logic: the top panel shows the chosen boost (or the first running one when
// none is chosen) with its countdown, and follows every new choice while the page is open.
class UIBoostsPresenter {
public:
    UIBoostsPresenter() = default;
    UIBoostsPresenter(const UIBoostsPresenter&) = delete;
    UIBoostsPresenter& operator=(const UIBoostsPresenter&) = delete;
    ~UIBoostsPresenter() { RemoveEvents(); }

    void Initialize(eng::GameObject& pageRoot);
    void RegisterEvents();
    void RemoveEvents();
    void RefreshActivatedItem(const CoreEvent<int>& e);
    void RefreshUI();
    void ActivatedTime(const ShopItemInfo& sii);

    void OnCloseClicked();
    void OnOpenShopClicked();

    const UIBoostsView& view() const { return view_; }

private:
    // The top panel shows this boost: its icon, no tip, and its countdown.
    void ShowBoost(const ShopItemInfo& sii);

    UIBoostsView view_;
    BoostCountdown countdown_;
    bool listening_ = false;
    bool closing_ = false;
};

}  // namespace FrameWork
