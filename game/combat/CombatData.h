#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/config/ActionConfigInfo.h"
#include "game/config/ActionLinkInfo.h"

// The hero's action lists (the ActionLink table by action group), read on first use.
class CombatData {
public:
    static inline std::map<int32_t, std::vector<ActionLinkInfo>> ActionLink;
    static inline std::map<std::string, ActionConfigInfo> ActionInfoes;

    static void InitCombatData() {}
    // The group's row with Id curActtionIndex; a random row of the group for -1 or an id it lacks.
    // A group without rows gives an empty list (logged once per group).
    static ActionLinkInfo GetActionLinkInfo(int32_t actGroup, int32_t curActtionIndex);
    // Every action of the group mapped to its trail effect "Fx_Hero_1001_" + action.
    static std::map<std::string, std::string> GetPreloadFX(int32_t actGroup);
    // Forgets the table read, for a config store loaded again.
    static void Reset();

private:
    static const std::vector<ActionLinkInfo>* Group(int32_t actGroup);
    static inline bool loaded_ = false;
};
