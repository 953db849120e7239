#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/tween/TweenHandle.h"
#include "game/config/ShopInfo.h"
#include "game/core/CoreEvent.h"
#include "game/ui/screens/UIShopView.h"

namespace FrameWork {

// The shop's logic: the purchase dialog a buy press opens, the note when the diamonds fall short,
// and the purchase itself: gold worth seconds of attack, or a boost started or lengthened.
class UIShopPresenter {
public:
    static constexpr double kNoteSeconds = 2;

    UIShopPresenter() = default;
    UIShopPresenter(const UIShopPresenter&) = delete;
    UIShopPresenter& operator=(const UIShopPresenter&) = delete;
    ~UIShopPresenter() {
        noteTimer_.Dispose();
        RemoveEvents();
    }

    void Initialize(eng::GameObject& pageRoot);
    void RefreshMoney();
    void RegisterEvents();
    void RemoveEvents();

    void OnCloseClicked();
    void ShowBuyShopItem(const CoreEvent<ShopInfo>& e);
    void closeTipPanel();
    void buyItem(const ShopInfo& shopInfo);

    const UIShopView& view() const { return view_; }

private:
    void ShowNotEnough();
    // The ADMultipleItem id an offer of kind 1 or 2 starts (kind 1 draws one of its keys); none,
    // with an error naming the row, when the offer names no boost row.
    static std::optional<int32_t> BoostOf(const ShopInfo& shopInfo);

    UIShopView view_;
    eng::Handle<eng::GameObject> pageRoot_;
    eng::TweenHandle noteTween_;
    eng::Subscription noteTimer_;
    bool listening_ = false;
    bool tipCloseWired_ = false;
    bool closing_ = false;
};

}  // namespace FrameWork
