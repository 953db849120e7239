#pragma once

#include <cstdint>

// The ids of the fighter states. Fighter and level ids are distinct powers of two, so one integer
// space serves both kinds of machine.
struct FSMStateID {
    static constexpr int32_t FSMStateRun = 1;
    static constexpr int32_t FSMStateIdle = 2;
    static constexpr int32_t FSMStateBattle = 4;
    static constexpr int32_t FSMStateHurt = 8;
    static constexpr int32_t FSMStateBorn = 16;
    static constexpr int32_t FSMStateDead = 32;
    static constexpr int32_t FSMStateAutoFindTarget = 64;
    static constexpr int32_t FSMStateForward = 128;
    static constexpr int32_t FSMStateBackward = 256;
};
