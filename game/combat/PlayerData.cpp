/*
 * Loads the hero's starting numbers from the Hero table and steps him through a list of attack
 * actions. The list and AtkCount work as a pair: TakeLink replaces the list, while
 * getActionAnimationName advances the index and wraps it. CurrentAction reads the config row at
 * that same index, so it describes the action last stepped to.
 */
#include "game/combat/PlayerData.h"

#include "engine/log/Log.h"
#include "game/combat/CombatData.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GlobalData.h"
#include "game/config/HeroInfo.h"

namespace {

constexpr int32_t kHeroActionGroup = 10;

}  // namespace

PlayerData::PlayerData() {
    TakeLink(CombatData::GetActionLinkInfo(kHeroActionGroup, -1));
    ForwardSpeed = static_cast<float>(GlobalData::ForwardSpeed());
    const FrameWork::ConfigRow* row = FrameWork::ConfigMgr::Instance().getLine(GlobalData::DefaultHero(), "Hero");
    if (!row) {
        eng::log::Error("Hero " + std::to_string(GlobalData::DefaultHero()) + " has no row in the Hero table");
        return;
    }
    const HeroInfo hero = FrameWork::ConfigMgr::DicToObject<HeroInfo>(*row);
    HPMaxBattle = HPMax = HPNow = static_cast<float>(hero.Health);
    AtkBattle = Atk = static_cast<float>(hero.Attack);
    DefBattle = Def = static_cast<float>(hero.Defense);
    // Table sizes are in thousandths, and Scale must be set before the two sizes it multiplies:
    // Scale 1500 and Radius 400 give 1.5 and 1.5 * 0.4 = 0.6.
    Scale = static_cast<float>(hero.Scale) * 0.001f;
    Radius = Scale * static_cast<float>(hero.Radius) * 0.001f;
    MoveSpeed = hero.MoveSpeed;
    AtkRange = Scale * static_cast<float>(hero.AtkRange) * 0.001f;
}

void PlayerData::TakeLink(ActionLinkInfo link) {
    actionLink = std::move(link);
    actionArr = actionLink.ActList.empty() ? std::vector<std::string>{} : GlobalData::Split(actionLink.ActList);
}

const std::string& PlayerData::getActionAnimationName() {
    static const std::string none;
    // Counts before reading: a fresh list of three goes on to index 1, then 2, and the next step
    // reaches 3, which wraps to index 0 of a newly fetched list.
    AtkCount += 1;
    if (AtkCount >= static_cast<int32_t>(actionArr.size())) {
        AtkCount = 0;
        TakeLink(CombatData::GetActionLinkInfo(kHeroActionGroup, CurActtionIndex));
    }
    return actionArr.empty() ? none : actionArr[static_cast<size_t>(AtkCount)];
}

const ActionConfigInfo& PlayerData::CurrentAction() const {
    static const ActionConfigInfo none;
    if (actionArr.empty()) return none;
    const std::string& name = actionArr[static_cast<size_t>(AtkCount)];
    auto it = actionConfigs_.find(name);
    if (it != actionConfigs_.end()) return it->second;
    const FrameWork::ConfigRow* row = FrameWork::ConfigMgr::Instance().getLine(name, "ActionConfig");
    if (!row) eng::log::Error("Action " + name + " has no row in the ActionConfig table: it lasts no time");
    // A missing row is cached as an all-zero one, so its error is logged once per action.
    ActionConfigInfo info = row ? FrameWork::ConfigMgr::DicToObject<ActionConfigInfo>(*row) : ActionConfigInfo{};
    return actionConfigs_.emplace(name, std::move(info)).first->second;
}
