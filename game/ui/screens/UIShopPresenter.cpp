/*
 * Runs the shop page: it shows the player's money, opens the purchase panel for an offer and
 * carries out the purchase. An offer arrives as an EID_SHOW_BUYSHOPITEM event, heard between
 * RegisterEvents and RemoveEvents; ShowBuyShopItem then shows either the panel or the note that
 * diamonds are short. The panel's purchase button leads to buyItem, which settles what is bought
 * before it takes the diamonds, and RefreshMoney then redraws both balances. Initialize comes
 * first, since the other methods use the handles it finds.
 */
#include "game/ui/screens/UIShopPresenter.h"

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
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
namespace {

// Splits at each ';': "a;b;c" gives three keys, the last one pushed after the loop. Text without a
// ';' comes back as one key, so the list is never empty.
std::vector<std::string> SplitKeys(const std::string& text) {
    std::vector<std::string> keys;
    size_t from = 0;
    for (size_t at; (at = text.find(';', from)) != std::string::npos; from = at + 1) keys.push_back(text.substr(from, at - from));
    keys.push_back(text.substr(from));
    return keys;
}

}  // namespace

void UIShopPresenter::Initialize(eng::GameObject& pageRoot) {
    pageRoot_ = &pageRoot;
    view_.InitUI(pageRoot.transform());
    if (eng::Button* b = view_.closeBtn.get()) b->AddListener([this] { OnCloseClicked(); });
    UIAnimation::PopIn(pageRoot.transform());
    RefreshMoney();
}

void UIShopPresenter::RefreshMoney() {
    DataMgr& data = DataMgr::Instance();
    UIElement::SetText(view_.coinTxt, data.GetCurrentGold());
    UIElement::SetText(view_.diamondTxt, std::to_string(data.GetTotalDiamondInt()));
}

void UIShopPresenter::RegisterEvents() {
    // listening_ keeps a repeated call from adding the listener a second time.
    if (listening_) return;
    EventMgr::AddEventListener<ShopInfo>(ECoreEventType::EID_SHOW_BUYSHOPITEM, this, &UIShopPresenter::ShowBuyShopItem);
    listening_ = true;
}

void UIShopPresenter::RemoveEvents() {
    if (!listening_) return;
    EventMgr::RemoveEventListener<ShopInfo>(ECoreEventType::EID_SHOW_BUYSHOPITEM, this, &UIShopPresenter::ShowBuyShopItem);
    listening_ = false;
}

void UIShopPresenter::OnCloseClicked() {
    UIElement::PlayButton();
    eng::GameObject* root = pageRoot_.get();
    if (closing_ || !root) return;
    closing_ = true;
    UIAnimation::PopOut(root->transform(), EUIPageID::UIShop);
}

void UIShopPresenter::ShowBuyShopItem(const CoreEvent<ShopInfo>& e) {
    const ShopInfo& shopInfo = e.Data();
    // A balance equal to the price is enough.
    if (DataMgr::Instance().GetTotalDiamondInt() < shopInfo.Price) {
        ShowNotEnough();
        return;
    }
    UIElement::SetText(view_.priceTxt, std::to_string(shopInfo.Price));
    UIElement::SetText(view_.itemName, shopInfo.Name);
    UIElement::LoadIcon(view_.itemIcon, shopInfo.Icon);
    // The close button does the same for any offer, so it is wired once; the purchase button below
    // is tied to one offer and is wired anew each time.
    if (eng::Button* b = view_.tipCloseBtn.get(); b && !tipCloseWired_) {
        b->AddListener([this] { closeTipPanel(); });
        tipCloseWired_ = true;
    }
    if (eng::Button* b = view_.purchaseBtn.get()) {
        // Without this, listeners from offers opened before would stay, and one press would buy
        // those too.
        b->RemoveAllListeners();
        // shopInfo is captured by value, as the press comes after the handling of the event that
        // carried it.
        b->AddListener([this, shopInfo] { buyItem(shopInfo); });
    }
    if (eng::GameObject* tip = view_.tipPanel.get()) {
        tip->SetActive(true);
        UIAnimation::PopIn(tip->transform());
    }
}

void UIShopPresenter::ShowNotEnough() {
    eng::GameObject* note = view_.notEnoughTip.get();
    if (!note) return;
    // A note still showing from an earlier press is restarted: its old timer would otherwise hide
    // the new one too soon.
    noteTween_.Kill();
    noteTimer_.Dispose();
    note->SetActive(true);
    noteTween_ = UIAnimation::PopIn(note->transform());
    noteTimer_ = eng::Engine::Get().scheduler().After(kNoteSeconds, [this, note = view_.notEnoughTip] {
        // The note may be gone by the time the timer fires, so its handle is resolved again.
        eng::GameObject* shown = note.get();
        if (!shown) return;
        noteTween_ = eng::Engine::Get()
                         .tweens()
                         .Scale(shown->transform(), {0.5f, 0.5f, 0.5f}, 0.2f)
                         .SetEase(eng::Ease::InCubic)
                         .SetLink(*shown)
                         .OnComplete([note] {
                             if (eng::GameObject* n = note.get()) n->SetActive(false);
                         });
    });
    noteTimer_.AddTo(*note);
}

void UIShopPresenter::closeTipPanel() {
    UIElement::PlayButton();
    UIElement::SetShown(view_.tipPanel, false);
}

std::optional<int32_t> UIShopPresenter::BoostOf(const ShopInfo& shopInfo) {
    const std::vector<std::string> keys = SplitKeys(shopInfo.ItemID);
    // Every key of a random offer can come out, the last one too.
    const std::string& key =
        shopInfo.Type == 1 ? keys[static_cast<size_t>(eng::Engine::Get().random().Range(0, static_cast<int>(keys.size())))]
                           : shopInfo.ItemID;
    // What is returned is the ID in the row, not the key; a key with no row gives nullopt, and
    // buyItem then stops before paying.
    if (const ConfigRow* row = ConfigMgr::Instance().getLine(key, "ADMultipleItem"))
        return ConfigMgr::DicToObject<ADMultipleItemInfo>(*row).ID;
    eng::log::Error("Shop row " + std::to_string(shopInfo.ShopId) + ": ItemID '" + key +
                    "' is not a key of ADMultipleItem; nothing is bought");
    return std::nullopt;
}

void UIShopPresenter::buyItem(const ShopInfo& shopInfo) {
    UIElement::PlayButton();
    UIElement::SetShown(view_.tipPanel, false);
    eng::log::Info("buyItem shopInfo.Price = " + std::to_string(shopInfo.Price));
    if (shopInfo.Type < 1 || shopInfo.Type > 3) {
        eng::log::Error("Shop row " + std::to_string(shopInfo.ShopId) + ": Type " + std::to_string(shopInfo.Type) +
                        " is not an offer kind; nothing is bought");
        return;
    }
    // The boost row is read before the diamonds go, so a row naming none takes nothing.
    std::optional<int32_t> boost;
    // Types 1 and 2 need a boost; type 3 skips the lookup and leaves boost empty, which selects
    // the gold branch below.
    if (shopInfo.Type != 3 && !(boost = BoostOf(shopInfo))) return;
    DataMgr& data = DataMgr::Instance();
    data.AddFreeDiamond(-shopInfo.Price);
    if (boost) {
        data.AddShopItem(*boost);
    } else {
        const MySkillAtk atk = data.GetSkillData().getAllSkillAtk();
        const NumUnitInfo perSecond = DataMgr::converCostAndUnit(atk.atk, atk.unit);
        // Only the number is multiplied and the unit index stays: 2.5 with a Time of 3600 adds
        // 9000 in the same unit.
        data.AddGold(perSecond.num * static_cast<float>(shopInfo.Time), perSecond.index);
    }
    RefreshMoney();
}

}  // namespace FrameWork
