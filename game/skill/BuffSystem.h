#pragma once

#include <cstdint>

#include "game/core/Singleton.h"
#include "game/skill/BuffEntity.h"

class IBuffable;

namespace Skill {

// Lands buffs on holders and runs the lasting ones down: the one place where skill damage and heals
// are computed. "Damage" and "HpNow" act once on arrival; every other type is kept for its
// duration, and the damage-over-time rows tick on their rate.
class BuffSystem : public Singleton<BuffSystem> {
public:
    static constexpr const char* BUFF_TYPE_Damage = "Damage";
    static constexpr const char* BUFF_TYPE_Dot = "Dot";
    static constexpr const char* BUFF_TYPE_Heal = "HpNow";
    // The rows whose kept buff deals its damage on every tick.
    static constexpr int32_t kAcidBurn = 20040;
    static constexpr int32_t kHeavenFist = 20250;

    void AddTo(IBuffable& affector, BuffEntity buffEntity);
    void UpdateBuff(IBuffable& buffable, float deltaTime);
    // Every buff of the holder ends at once.
    void PositiveRecycelBuffs(IBuffable& affector);

    void TryAddFx(BuffEntity& buff, IBuffable& holder);
    bool TryDamageOnce(BuffEntity& buff, IBuffable& holder);
    bool TryDamageDot(BuffEntity& buff, IBuffable& holder);
    int32_t DoDamage(BuffEntity& buff, IBuffable& holder);
    int32_t DoHeal(BuffEntity& buff, IBuffable& holder);
    void ResetDuration(BuffEntity& buff);
    // The attribute that drives the numbers: the source's (AttSource 1) or the holder's (2); -1 for
    // anything else.
    int32_t GetSourceAttr(const BuffInfo& config, IBuffable* atker, IBuffable& atkee);
    static int32_t GetAttr(const BuffInfo& config, const IBuffable& getter);
    // What a kept buff does on each tick: the burns deal their damage, the other rows nothing.
    void OnTrick(BuffEntity& buff, IBuffable& holder);

private:
    // The unit the attribute is counted in: the numbers are large, so the damage carries it.
    static int32_t SourceUnit(const BuffInfo& config, IBuffable* atker, IBuffable& atkee);
    void ShowDamage(const BuffEntity& buff, IBuffable& holder, int32_t damage);
};

}  // namespace Skill
