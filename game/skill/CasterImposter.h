#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "game/skill/ISkillCaster.h"
#include "game/skill/IBuffable.h"

namespace Skill {

// A caster frozen at the moment of casting, for effects that land later: it keeps the attack, the
// defence, their unit and a position. Everything else fails with "not implemented".
class CasterImposter : public ISkillCaster, public IBuffable {
public:
    CasterImposter(int32_t attack, int32_t defence, int32_t unit = 0) : _clonedAttack(attack), _clonedDefence(defence), _clonedUnit(unit) {}

    int32_t CurrentAttack() const override { return _clonedAttack; }
    void CurrentAttack(int32_t value) { _clonedAttack = value; }
    int32_t CurrentDefence() const override { return _clonedDefence; }
    void CurrentDefence(int32_t value) { _clonedDefence = value; }
    int32_t CurrentUnit() const override { return _clonedUnit; }
    eng::Vec3 FinalWorldPos() const { return _finalPos; }
    void FinalWorldPos(eng::Vec3 value) { _finalPos = value; }

    IBuffable* Buffable() override { return this; }
    std::weak_ptr<const void> lifeToken() const override { return IBuffable::lifeToken(); }

    std::vector<SkillEntity>& SkillEntities() override;
    eng::GameObject* SelfThis() const override;
    void UpdatePassiveSkills(float deltaTime) override;
    std::vector<BuffEntity>& BuffEntities() override;
    float BaseHitPoint() const override;
    float CurrentHitPoint() const override;
    void UpdateBuffs(float deltaTime) override;
    void ApplyDamage(float finalDamageValue, int32_t fightUnit) override;

private:
    int32_t _clonedAttack = 0;
    int32_t _clonedDefence = 0;
    int32_t _clonedUnit = 0;
    eng::Vec3 _finalPos{};
};

}  // namespace Skill
