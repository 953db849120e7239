#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

// The player's progress on one skill (an Ability row), saved in "SkillDic.json".
struct MySkillInfo {
    int32_t skillLv = 0;  // 0: not learnt
    float curAtk = 0;     // attack per second from every level bought, a mantissa in the unit costUnit
    bool isGet = false;
    // 0: not learning; above 0: seconds-now when learning started; -1: learnt, waiting for the unlock
    int64_t learnTime = 0;
    int32_t costUnit = 0;  // the Ability row's CostUnit, also the unit of curAtk
    float nextLvUpCost = 0;  // the next single level's price, normalised
    int32_t newxtLvUpUnit = 0;
};

void to_json(nlohmann::ordered_json& j, const MySkillInfo& info);
// Whether both save as the same text: floats compare bit for bit, as 0 and -0 are written apart.
bool SavesAlike(const MySkillInfo& a, const MySkillInfo& b);
// Every member must be there with its type; anything else throws naming it.
void from_json(const nlohmann::ordered_json& j, MySkillInfo& info);
