#pragma once

#include <cstdint>

#include "game/skill/CasterRef.h"

namespace Skill {

class SkillEntity;

// The request of one cast: who casts, whom it may hit, and the skill being resolved.
struct DamageCollection {
    ReceiverList Recievers;
    CasterRef Caster;
    // One of the caster's own skills, valid while the cast runs.
    SkillEntity* CurrentSkill = nullptr;
    uint64_t TotalValue = 0;
    bool isCritical = false;
};

}  // namespace Skill
