#pragma once

#include <cstdint>
#include <string>

#include "game/config/SkillInfo.h"

namespace Skill {

// One combat skill a fighter holds: a row of the Skill table and its cool-down.
class SkillEntity {
public:
    static constexpr const char* TABLE_NAME = "Skill";

    // The row of the Skill table; a missing row ends the operation with an error.
    explicit SkillEntity(int32_t id);
    explicit SkillEntity(const std::string& id);
    explicit SkillEntity(SkillInfo info) : ConfigInfo(std::move(info)) {}

    SkillInfo ConfigInfo;
    bool isActiveFx = false;

    // Seconds until a passive skill may fire again; it runs on below zero.
    float ColdDown() const { return _coldDown; }
    void ColdDown(float value) { _coldDown = value; }
    void ResetCD() { _coldDown = static_cast<float>(ConfigInfo.SkillCD) * 0.001f; }
    // The same, with min seconds for a skill without a cool-down of its own.
    void ResetCD(float min) { _coldDown = ConfigInfo.SkillCD == 0 ? min : static_cast<float>(ConfigInfo.SkillCD) * 0.001f; }

private:
    float _coldDown = 0;
};

}  // namespace Skill
