#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "game/config/BuffInfo.h"
#include "game/skill/IBuffable.h"

namespace Skill {

class FxHolder;

// One buff on one holder: a row of the Buff table with its source, its time left and its ticks. The
// row is shared with the table, not copied: a hit makes and drops one of these.
class BuffEntity {
public:
    static constexpr const char* TABLE_NAME = "Buff";

    // The row of the Buff table; a missing row ends the operation with an error.
    explicit BuffEntity(int32_t buffId);
    explicit BuffEntity(BuffInfo info) : ConfigInfo(std::make_shared<const BuffInfo>(std::move(info))) {}

    std::shared_ptr<const BuffInfo> ConfigInfo;  // never null
    eng::Handle<IBuffable> Caster;  // whose attribute may drive the numbers
    bool hasCritical = false;       // the damage text in the critical look
    int32_t Heap = 1;               // how often it was applied to this holder
    float RestTime = -999;          // seconds left; removed once below 0
    float TriggerRate = 1;          // seconds between ticks
    int32_t Shield = 0;
    bool isInfinit = false;
    bool hasFirstShot = false;
    eng::Handle<FxHolder> fxHolder;
    float trickTimer = 0;  // seconds since the last tick

    // Takes the source only when it can carry buffs.
    void GetCaster(IBuffable* caster) { Caster = caster; }
    // The buff's effect stops emitting; it fades and goes back to its pool by itself.
    void OnFinish(IBuffable& holder);
};

}  // namespace Skill
