#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/config/ActionConfigInfo.h"
#include "game/config/ActionLinkInfo.h"

// The hero's numbers and his list of attack actions. Attack and hit points are mantissas in the
// large-number unit Unit; sizes are world units.
class PlayerData {
public:
    // Reads the default hero's row and a random action list of group 10.
    PlayerData();

    ActionLinkInfo actionLink;
    std::vector<std::string> actionArr;
    float ForwardRange = 5;
    float ForwardSpeed = 0;
    float BackwardRange = 3;
    float BackwardSpeed = 0;
    float HPMaxBattle = 0, HPMax = 0, HPNow = 0;
    float HPMaxPer = 10000, HPLosePer = 10000;
    float AtkBattle = 0, Atk = 0;
    float AtkPer = 10000;  // ten-thousandths
    float DefBattle = 0, Def = 0;
    int32_t Unit = 0;
    bool IsDie = false;
    float Scale = 0;
    float Radius = 0;
    int32_t MoveSpeed = 0;
    float AtkRange = 0;
    std::string ModelAsset;
    int32_t AtkCount = 0;  // index of the action now playing in actionArr
    int32_t CurActtionIndex = -1;  // the action list wanted at the next wrap (-1: any)

    // Steps to the next action, re-reading the action list when the current one is used up.
    const std::string& getActionAnimationName();
    // The ActionConfig row of the action now playing; all zero (logged once) when it has none.
    const ActionConfigInfo& CurrentAction() const;

private:
    void TakeLink(ActionLinkInfo link);

    mutable std::map<std::string, ActionConfigInfo> actionConfigs_;  // rows read so far, by action
};
