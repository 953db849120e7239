/*
 * Fills the shop cell from the offer table and keeps the boost refresh countdown running.
 * RefreshUI walks the table once, sends each row to the section its Type names and then restarts
 * the countdown. The remaining time comes from the shop data at the start and again when a period
 * ends; between those reads Tick only counts down. A buy press takes no payment here, it passes
 * the offer on as an event.
 */
#include "game/ui/screens/ShopInfoView.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/FloatText.h"
#include "game/data/LargeNumberModel.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIElement.h"

namespace FrameWork {

void ShopInfoView::InitUI(eng::Transform& root) {
    root_ = &root.gameObject();
    for (size_t i = 0; i < kSections.size(); ++i) sections_[i] = UIBase::FindObject(root, kSections[i]);
    tipImg_ = UIBase::FindUI<eng::Image>(root, "FirstInfo/TipImg");
    boostsRefreshTime_ = UIBase::FindUI<eng::RichLabel>(root, "FirstInfo/TipImg/Image/BoostsRefreshTime");
}

void ShopInfoView::RefreshUI() {
    if (!Model) return;
    int n = 0;
    // The number runs on across the sections, and a row that is refused still uses one up. Rows of
    // Type 1, 1 and 2 are drawn as Item1 and Item2 in FirstInfo and Item3 in SecondInfo.
    for (const ShopInfo& shopInfo : Model->shopTable) DrawOffer(shopInfo, ++n);
    DoTimeCount();
}

void ShopInfoView::DrawOffer(const ShopInfo& shopInfo, int n) {
    if (shopInfo.Type < 1 || shopInfo.Type > 3) {
        eng::log::Error("Shop row " + std::to_string(shopInfo.ShopId) + ": Type " + std::to_string(shopInfo.Type) +
                        " is not an offer kind (1, 2 or 3)");
        return;
    }
    // The range check above keeps this index within 0 to 2.
    eng::GameObject* section = sections_[static_cast<size_t>(shopInfo.Type - 1)].get();
    if (!section) return;
    eng::Transform& at = section->transform();
    const std::string item = "Item" + std::to_string(n) + "/";
    auto label = [&at, &item](const char* path) { return eng::Handle<eng::Label>(UIBase::FindUI<eng::Label>(at, item + path)); };
    if (eng::Button* buy = UIBase::FindUI<eng::Button>(at, item + "BuyBtn")) {
        // The list redraws the cell; one handler per press however often.
        buy->RemoveAllListeners();
        // The offer is captured by copy, so a press does not depend on the table that was drawn
        // from.
        buy->AddListener([this, shopInfo] { onBuyBtnClick(shopInfo); });
    }
    UIElement::SetText(label("ItemName"), shopInfo.Name);
    UIElement::SetText(label("BuyBtn/PriceTxt"), std::to_string(shopInfo.Price));
    if (shopInfo.Type == 1) {
        UIElement::SetText(label("ItemTip"), shopInfo.Decs);
        return;
    }
    UIElement::LoadIcon(UIBase::FindUI<eng::Image>(at, item + "ItemIcon"), shopInfo.Icon);
    if (shopInfo.Type == 3) {
        const MySkillAtk atk = DataMgr::Instance().GetSkillData().getAllSkillAtk();
        // The product is still counted in atk.unit, so the unit goes along into the conversion.
        const NumUnitInfo gold = DataMgr::converCostAndUnit(atk.atk * static_cast<float>(shopInfo.Time), atk.unit);
        UIElement::SetText(label("ItemTip"), "+" + LargeNumberModel::WithUnit(gold, FloatText::General(gold.num)));
    }
}

void ShopInfoView::DoTimeCount() {
    // Every refresh comes through here; the running countdown is ended first so that two never
    // write to the label.
    seq.Dispose();
    auto left = std::make_shared<int>(DataMgr::Instance().GetShopData().getBoostRefreshLeftTime());
    Tick(*left);
    if (!root_) return;
    seq = eng::Engine::Get().scheduler().Every(1, [this, left] { Tick(*left); });
    seq.AddTo(*root_);
}

// left is the count shared with the scheduled lambda, so the new period carries over to the next
// tick. At 0, with 3600 read afresh, the label goes on at 3599.
void ShopInfoView::Tick(int& left) {
    // Past the period's end the next period starts; it is read afresh rather than counted on, and
    // a period of no length stays at zero instead of starting over again and again.
    if (--left < 0) left = std::max(DataMgr::Instance().GetShopData().getBoostRefreshLeftTime() - 1, 0);
    UIElement::SetText(boostsRefreshTime_, calcuTime(left));
}

void ShopInfoView::onBuyBtnClick(const ShopInfo& shopInfo) {
    eng::log::Info("Buy Item " + shopInfo.Name);
    UIElement::PlayButton();
    EventMgr::DispatchEvent(CoreEvent<ShopInfo>(ECoreEventType::EID_SHOW_BUYSHOPITEM, shopInfo));
}

std::string ShopInfoView::calcuTime(int time) {
    char text[32];
    std::snprintf(text, sizeof text, "%02dh %02dm %02ds", time / 3600, time % 3600 / 60, time % 60);
    return text;
}

}  // namespace FrameWork
