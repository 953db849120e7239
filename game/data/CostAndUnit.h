#pragma once

#include <cstdint>
#include <string>

#include "game/data/NumUnitInfo.h"

// Normalising a mantissa and unit, the player data's service for costs and attacks; DataMgr
// answers its converCostAndUnit and getUnit with these.
class CostAndUnit {
public:
    CostAndUnit() = delete;

    // Moves num up a unit while it is above 1000 (exactly 1000 stays), then keeps one decimal as
    // "#0.0" writes it, so 999.96 becomes 1000 in the same unit. unitStr is getUnit(index).
    // Throws std::invalid_argument when num is not finite, and what getUnit throws.
    static NumUnitInfo converCostAndUnit(float num, int32_t unit);
    // The same after a number below 1 has gone down to the unit it fills, so that one decimal does
    // not round it away: 0.04 K is 40, not "0.0K".
    static NumUnitInfo converDownAndUp(float num, int32_t unit);

    // The Abbreviation of the Unit row keyed by unit; a unit without a row throws std::out_of_range.
    // Empty when the Unit table is missing (the store has warned).
    static std::string getUnit(int32_t unit);
};
