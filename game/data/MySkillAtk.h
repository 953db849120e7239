#pragma once

#include <cstdint>

// The hero's total attack per second: atk x 1000^unit, and the action list he fights with.
struct MySkillAtk {
    float atk = 0;
    int32_t unit = 0;
    int32_t actionLink = 1001;
};
