/*
 * Stands in for a buff holder with plain public fields: a test sets a field and the matching
 * getter returns it on the next read.
 */
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/skill/BuffEntity.h"
#include "game/skill/IBuffable.h"

namespace Skill {

// A fighter reduced to what bars, effects and buffs read.
struct FakeFighter : IBuffable {
    float hp = 100;
    float maxHp = 100;
    int32_t unit = 0;
    int32_t attack = 0;
    int32_t defence = 0;
    eng::GameObject* view = nullptr;
    std::vector<BuffEntity> buffs;

    std::vector<BuffEntity>& BuffEntities() override { return buffs; }
    int32_t CurrentAttack() const override { return attack; }
    int32_t CurrentDefence() const override { return defence; }
    float BaseHitPoint() const override { return maxHp; }
    float CurrentHitPoint() const override { return hp; }
    int32_t CurrentUnit() const override { return unit; }
    eng::GameObject* SelfThis() const override { return view; }
    void UpdateBuffs(float) override {}
    // Ignores the damage's unit and clamps nothing, so hp can fall below 0 and a negative value
    // heals.
    void ApplyDamage(float finalDamageValue, int32_t) override { hp -= finalDamageValue; }
};

}  // namespace Skill
