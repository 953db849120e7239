#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/config/SkillInfo.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
class Transform;
}  // namespace eng

namespace FrameWork {

// The battle's offer of combat skills at a stage milestone: up to three cards, each with the
// skill's icon, name and what it does. Learning one counts the milestone as taken, raises
// EID_BattleSelectSkill with the skill and closes the page; the page cannot be left otherwise.
class UISkillPickPresenter {
public:
    static constexpr const char* kPanel = "UISkillPick/SkillPick/";
    static constexpr size_t kCards = 3;

    void Init(eng::Transform& root, std::vector<SkillInfo> offers);
    void OnLearnClicked(size_t card);

    const std::vector<SkillInfo>& offers() const { return offers_; }

private:
    struct Card {
        eng::Handle<eng::GameObject> root;
        eng::Handle<eng::Image> icon;
        eng::Handle<eng::Label> name, des;
        eng::Handle<eng::Button> learn;
    };

    void Fill(Card& card, const SkillInfo& skill);

    std::array<Card, kCards> cards_;
    std::vector<SkillInfo> offers_;
    bool picked_ = false;
};

}  // namespace FrameWork
