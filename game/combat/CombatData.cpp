/*
 * Groups the ActionLink table by ActGroup on first use and answers lookups from that cache. Both
 * public lookups go through Group, which loads, searches and reports a missing group. The cache is
 * static, so it outlives a battle until Reset clears it.
 */
#include "game/combat/CombatData.h"

#include <set>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GlobalData.h"

namespace {

std::set<int32_t>& ReportedGroups() {
    static std::set<int32_t> groups;
    return groups;
}

}  // namespace

void CombatData::Reset() {
    ActionLink.clear();
    loaded_ = false;
    // Cleared too, so that a group still missing after a reload is reported again.
    ReportedGroups().clear();
}

const std::vector<ActionLinkInfo>* CombatData::Group(int32_t actGroup) {
    if (!loaded_) {
        if (const FrameWork::ConfigTable* table = FrameWork::ConfigMgr::Instance().getTable("ActionLink")) {
            for (const auto& [key, row] : *table) {
                ActionLinkInfo info = FrameWork::ConfigMgr::DicToObject<ActionLinkInfo>(row);
                ActionLink[info.ActGroup].push_back(info);
            }
        }
        // Set even when the table is missing, so the load is not tried again before Reset.
        loaded_ = true;
    }
    auto it = ActionLink.find(actGroup);
    // The pointer leads into the static map and must not be kept across a Reset.
    if (it != ActionLink.end() && !it->second.empty()) return &it->second;
    if (ReportedGroups().insert(actGroup).second)
        eng::log::Error("ActionLink has no row of group " + std::to_string(actGroup) + ": the hero has no attacks");
    return nullptr;
}

ActionLinkInfo CombatData::GetActionLinkInfo(int32_t actGroup, int32_t curActtionIndex) {
    const std::vector<ActionLinkInfo>* rows = Group(actGroup);
    if (!rows) return {};
    // An id that no row carries falls through to the random pick, just as -1 does.
    if (curActtionIndex != -1)
        for (const ActionLinkInfo& row : *rows)
            if (row.Id == curActtionIndex) return row;
    return (*rows)[static_cast<size_t>(eng::Engine::Get().random().Range(0, static_cast<int>(rows->size())))];
}

std::map<std::string, std::string> CombatData::GetPreloadFX(int32_t actGroup) {
    std::map<std::string, std::string> fx;
    const std::vector<ActionLinkInfo>* rows = Group(actGroup);
    if (!rows) return fx;
    for (const ActionLinkInfo& row : *rows)
        for (const std::string& action : GlobalData::Split(row.ActList))
            fx.try_emplace(action, "Fx_Hero_1001_" + action);
    return fx;
}
