#pragma once

#include <cstdint>
#include <string>

// A normalised mantissa and unit: num x 1000^index, num at most 1000 with one decimal.
struct NumUnitInfo {
    float num = 0;
    std::string unitStr;  // the Unit table's suffix of index
    int32_t index = 0;
};
