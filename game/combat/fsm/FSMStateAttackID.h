#pragma once

#include <cstdint>

// Ids reserved for the phases of an attack; no machine registers a state under them yet. Negative,
// so they never meet the fighter and level ids.
struct FSMStateAttackID {
    static constexpr int32_t FSMStateAttackIdle = -1;
    static constexpr int32_t FSMStateAttackPrepare = -2;
    static constexpr int32_t FSMStateAttackFighting = -4;
    static constexpr int32_t FSMStateAttackDamage = -8;
};
