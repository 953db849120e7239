#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "game/ui/screens/UIShopModel.h"

namespace FrameWork {

// The shop's one cell: the random boosts, the fixed boosts and the gold offers in their sections,
// each offer under "Item<N>" with N its position in the whole table, and the countdown to the next
// refresh of the boost list. A buy press raises EID_SHOW_BUYSHOPITEM with the offer.
class ShopInfoView {
public:
    static constexpr std::array<const char*, 3> kSections = {"FirstInfo", "SecondInfo", "ThirdInfo"};

    ShopInfoView() = default;
    ShopInfoView(const ShopInfoView&) = delete;
    ShopInfoView& operator=(const ShopInfoView&) = delete;
    ~ShopInfoView() { seq.Dispose(); }

    std::optional<UIShopModel> Model;

    void InitUI(eng::Transform& root);
    void AddEvent() {}
    void SetModel(const UIShopModel& model) { Model.emplace(model); }
    void RefreshUI();
    // Counts the refresh period down once a second, the first tick at once; the next period follows.
    void DoTimeCount();
    void onBuyBtnClick(const ShopInfo& shopInfo);

    // "{0:D2}h {1:D2}m {2:D2}s" of hours, minutes and seconds.
    static std::string calcuTime(int time);

    const eng::RichLabel* refreshTime() const { return boostsRefreshTime_.get(); }

private:
    void DrawOffer(const ShopInfo& shopInfo, int n);
    void Tick(int& left);

    eng::Handle<eng::GameObject> root_;
    std::array<eng::Handle<eng::GameObject>, 3> sections_;
    eng::Handle<eng::Image> tipImg_;
    eng::Handle<eng::RichLabel> boostsRefreshTime_;
    eng::Subscription seq;  // the refresh countdown
};

}  // namespace FrameWork
