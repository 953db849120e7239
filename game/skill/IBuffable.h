#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class GameObject;
}

namespace Skill {
class BuffEntity;
class CasterImposter;
}  // namespace Skill

// What health bars, effects and the buff system ask of a fighter. The hero and the enemies implement
// it; the attribute members that no fighter supports are left out.
//
// Fighters are plain objects, not scene objects, so each carries its own life token: holders keep an
// eng::Handle<IBuffable>, which reads empty once the fighter is gone.
class IBuffable {
public:
    IBuffable() = default;
    // A copy is a new fighter with a life of its own.
    IBuffable(const IBuffable&) {}
    IBuffable& operator=(const IBuffable&) { return *this; }
    virtual ~IBuffable() = default;

    std::weak_ptr<const void> lifeToken() const { return life_; }

    // The buffs the holder keeps (those that last).
    virtual std::vector<Skill::BuffEntity>& BuffEntities() = 0;
    // Attack used as the source attribute "Atk".
    virtual int32_t CurrentAttack() const = 0;
    // Subtracted from every damage.
    virtual int32_t CurrentDefence() const = 0;
    // Maximum hit points, the attribute "HPMaxBattle".
    virtual float BaseHitPoint() const = 0;
    virtual float CurrentHitPoint() const = 0;
    // The large-number unit of the fighter's values.
    virtual int32_t CurrentUnit() const = 0;
    // The fighter's scene object: where it stands, and where effects attach.
    virtual eng::GameObject* SelfThis() const = 0;
    virtual void UpdateBuffs(float deltaTime) = 0;
    // Subtracts the value (in fightUnit) from the hit points; a negative value heals.
    virtual void ApplyDamage(float finalDamageValue, int32_t fightUnit) = 0;
    // Whether ApplyDamage already floats the number up, so a plain damage buff adds none of its own.
    virtual bool ShowsOwnDamageText() const { return false; }
    // A frozen copy of the attack and defence for effects that land later; nullptr when the holder
    // gives none.
    virtual std::shared_ptr<Skill::CasterImposter> GetCloneData() const { return nullptr; }

private:
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};
