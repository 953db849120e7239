/*
 * Gives each kind of snapshot record a fixed one-byte number, which SnapshotWriter widens to a
 * signed int: Cha_buffer, 24, goes out as the varint of 48.
 */
#pragma once

#include <cstdint>

// Record kinds of a state snapshot, written as type codes.
enum class SnapshotType : uint8_t {
    FrameStart = 0,
    Uint = 1,
    Int = 2,
    Bool = 3,
    TSVector = 4,
    TSVector2 = 5,
    FP = 6,
    ActorDeserializeData = 7,
    Character = 20,
    Cha_battleData = 21,
    Cha_skillCtrl = 22,
    Cha_passiveSkill = 23,
    Cha_buffer = 24,
    Cha_skillCtrlItem_ctrlers = 25,
    Cha_atkData = 26,
    Cha_transform = 27,
    Cha_ai = 28,
    Cha_other = 39,
    BattlePosItemMgr = 40,
    BattleCtrlItemMgr = 50,
    Bullet = 60,
    LogEnd = 255,
};
