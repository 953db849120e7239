#pragma once

#include "engine/core/GameObject.h"
#include "game/skill/IBuffable.h"

namespace Skill {

// A fighter reduced to what bars and effects read.
struct FakeFighter : IBuffable {
    float hp = 100;
    float maxHp = 100;
    int32_t unit = 0;
    eng::GameObject* view = nullptr;

    int32_t CurrentAttack() const override { return 0; }
    int32_t CurrentDefence() const override { return 0; }
    float BaseHitPoint() const override { return maxHp; }
    float CurrentHitPoint() const override { return hp; }
    int32_t CurrentUnit() const override { return unit; }
    eng::GameObject* SelfThis() const override { return view; }
    void UpdateBuffs(float) override {}
    void ApplyDamage(float finalDamageValue, int32_t) override { hp -= finalDamageValue; }
};

}  // namespace Skill
