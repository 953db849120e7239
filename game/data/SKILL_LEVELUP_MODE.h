#pragma once

#include <cstdint>

// How many levels one purchase on the skills screen buys.
enum class SKILL_LEVELUP_MODE : int32_t { ONE = 0, TEN = 1, FIFTY = 2, MAX = 3 };

// 1, 10, 50, or a fixed 100 for MAX (not as many as the gold would pay for).
constexpr int32_t LevelsPerPurchase(SKILL_LEVELUP_MODE mode) {
    switch (mode) {
        case SKILL_LEVELUP_MODE::TEN: return 10;
        case SKILL_LEVELUP_MODE::FIFTY: return 50;
        case SKILL_LEVELUP_MODE::MAX: return 100;
        case SKILL_LEVELUP_MODE::ONE: break;
    }
    return 1;
}
