/*
 * Converts one skill's progress to and from its JSON object and tells whether two records would be
 * written alike. The writer, the reader and the comparison each list the same seven members, so a
 * member added to one belongs in the other two as well.
 */
#include "game/data/MySkillInfo.h"

#include <bit>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "game/data/JsonFloat.h"

void to_json(nlohmann::ordered_json& j, const MySkillInfo& s) {
    j = nlohmann::ordered_json{{"skillLv", s.skillLv},
                               {"curAtk", JsonFloat(s.curAtk)},
                               {"isGet", s.isGet},
                               {"learnTime", s.learnTime},
                               {"costUnit", s.costUnit},
                               {"nextLvUpCost", JsonFloat(s.nextLvUpCost)},
                               {"newxtLvUpUnit", s.newxtLvUpUnit}};
}

bool SavesAlike(const MySkillInfo& a, const MySkillInfo& b) {
    // Comparing bits also makes a NaN equal to itself, where == would report a change every time.
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    return a.skillLv == b.skillLv && bits(a.curAtk) == bits(b.curAtk) && a.isGet == b.isGet &&
           a.learnTime == b.learnTime && a.costUnit == b.costUnit && bits(a.nextLvUpCost) == bits(b.nextLvUpCost) &&
           a.newxtLvUpUnit == b.newxtLvUpUnit;
}

// Members are assigned one by one, so a throw halfway leaves s with the earlier ones already
// replaced.
void from_json(const nlohmann::ordered_json& j, MySkillInfo& s) {
    s.skillLv = j.at("skillLv").get<int32_t>();
    s.curAtk = FloatOf(j.at("curAtk"));
    s.isGet = j.at("isGet").get<bool>();
    s.learnTime = j.at("learnTime").get<int64_t>();
    s.costUnit = j.at("costUnit").get<int32_t>();
    s.nextLvUpCost = FloatOf(j.at("nextLvUpCost"));
    s.newxtLvUpUnit = j.at("newxtLvUpUnit").get<int32_t>();
}
