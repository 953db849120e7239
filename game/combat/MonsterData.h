#pragma once

#include <cstdint>

// One wave of a chapter: the stage level (the key of its Monster row) and how far ahead of the hero
// its wall is placed.
struct MonsterData {
    int32_t Level = 0;
    float OffsetX = 0;
};
