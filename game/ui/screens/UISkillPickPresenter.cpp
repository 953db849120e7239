/*
 * Fills up to three cards with the offered skills and turns one press into the player's pick. Init
 * stores the offers, binds the cards and limits input to their buttons; OnLearnClicked then counts
 * the pick, announces the skill and closes the page.
 */
#include "game/ui/screens/UISkillPickPresenter.h"

#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/assets/ResMgr.h"
#include "game/core/CoreEvent.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/DataMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/AttackReward.h"

namespace FrameWork {

void UISkillPickPresenter::Init(eng::Transform& root, std::vector<SkillInfo> offers) {
    offers_ = std::move(offers);
    // Offers beyond the third have no card and are dropped, so a card's index is also its index in
    // offers_.
    if (offers_.size() > kCards) offers_.resize(kCards);
    for (size_t i = 0; i < kCards; ++i) {
        const std::string path = std::string(kPanel) + "Offer" + std::to_string(i);
        Card& card = cards_[i];
        card.root = UIBase::FindObject(root, path);
        card.icon = UIBase::FindUI<eng::Image>(root, path + "/Badge/Icon");
        card.name = UIBase::FindUI<eng::Label>(root, path + "/Name");
        card.des = UIBase::FindUI<eng::Label>(root, path + "/Des");
        card.learn = UIBase::FindUI<eng::Button>(root, path + "/btn_learn");
        if (eng::Button* b = card.learn.get()) b->AddListener([this, i] { OnLearnClicked(i); });
        if (i < offers_.size()) Fill(card, offers_[i]);
        // Cards without an offer are hidden: with two offers, card 2 disappears.
        if (eng::GameObject* o = card.root.get()) o->SetActive(i < offers_.size());
    }
    eng::Image* mask = UIBase::FindUI<eng::Image>(root, "UISkillPick/maskBg");
    AttackReward::OnlyTheseReact(root, {cards_[0].learn.get(), cards_[1].learn.get(), cards_[2].learn.get()}, mask);
}

void UISkillPickPresenter::Fill(Card& card, const SkillInfo& skill) {
    if (eng::Label* l = card.name.get()) l->text = skill.Name;
    if (eng::Label* l = card.des.get()) l->text = skill.Des;
    if (skill.SkillIcon.empty()) return;
    // The icon may load after the card is gone, so the callback holds a handle and checks it.
    ResMgr::Instance().LoadAssetsAsync<eng::SpriteAsset>(skill.SkillIcon, [icon = card.icon](const eng::SpriteAsset& sprite) {
        if (eng::Image* image = icon.get()) image->SetSprite(sprite.file.string());
    });
}

void UISkillPickPresenter::OnLearnClicked(size_t card) {
    // One pick per page: a second press, or a card without an offer, changes nothing.
    if (picked_ || card >= offers_.size()) return;
    picked_ = true;
    DataMgr& data = DataMgr::Instance();
    ++data.GetCharacterData().CombatSkillPicks;
    data.MarkChanged();
    // Sent after the count is raised, so listeners see the new value, and before the close, while
    // offers_ is still needed.
    EventMgr::DispatchEvent(CoreEvent<SkillInfo>(ECoreEventType::EID_BattleSelectSkill, offers_[card]));
    UIMgr::Instance().Close(EUIPageID::UISkillPick);
}

}  // namespace FrameWork
