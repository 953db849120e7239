/*
 * Brings a number and its unit index into the range shown to the player, stepping by thousands,
 * and looks up the unit's abbreviation.
 */
#include "game/data/CostAndUnit.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "game/config/GlobalData.h"
#include "game/data/FloatText.h"

NumUnitInfo CostAndUnit::converCostAndUnit(float num, int32_t unit) {
    if (!std::isfinite(num))
        throw std::invalid_argument("converCostAndUnit: " + std::to_string(num) + " is not a finite number");
    // For example, 1,500,000 in unit 0 becomes 1,500 in unit 1, then 1.5 in unit 2.
    while (num > 1000) {
        num /= 1000;
        ++unit;
    }
    const std::string text = FloatText::OneDecimal(num);
    NumUnitInfo info;
    std::from_chars(text.data(), text.data() + text.size(), info.num);
    info.unitStr = getUnit(unit);
    info.index = unit;
    return info;
}

NumUnitInfo CostAndUnit::converDownAndUp(float num, int32_t unit) {
    // Stops at unit 0, so 0.5 there stays 0.5; zero and negative numbers skip the loop.
    while (num > 0 && num < 1 && unit > 0) {
        num *= 1000;
        --unit;
    }
    return converCostAndUnit(num, unit);
}

std::string CostAndUnit::getUnit(int32_t unit) { return GlobalData::GetUnitAbbreviation(unit); }
