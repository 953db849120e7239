#pragma once

#include <cstdint>

// The ids of the level flow's states, above every fighter id.
struct LevelFSMStateID {
    static constexpr int32_t FSMStateLevelPrepare = 512;
    static constexpr int32_t FSMStateLevelInit = 1024;
    static constexpr int32_t FSMStateLevelWave = 2048;
    static constexpr int32_t FSMStateLevelResult = 4096;
    static constexpr int32_t FSMStateLevelIdle = 8192;
};
