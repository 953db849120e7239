#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Math.h"
#include "game/core/Singleton.h"
#include "game/skill/DamageCollection.h"
#include "game/skill/ISkillCaster.h"
#include "game/skill/SkillEntity.h"

class IBuffable;

namespace Skill {

class BuffEntity;

// Turns one attack of a fighter into its effects and runs the fighter's passive skills on their
// cool-downs. It computes no numbers itself: every hit, heal or burn is a buff for the buff system.
class SkillCaster : public Singleton<SkillCaster> {
public:
    // SkillType values.
    static constexpr int32_t kAttackSkill = 1;
    static constexpr int32_t kNoEffect = 2;
    static constexpr int32_t kPassive = 4;
    static constexpr int32_t kOnHitChance = 7;
    static constexpr int32_t kShockwave = 8;
    // Trigger: the buff goes on the owner when learnt.
    static constexpr int32_t kOnLearn = 7;
    // SkillChange with an attack skill: the plain attack flies.
    static constexpr int32_t kProjectile = 1000;
    // UseRule: takes part in the on-hit roll.
    static constexpr int32_t kRolls = 9;
    // Ids below this are attack skills, one at a time.
    static constexpr int32_t kFirstNonAttack = 2000;
    static constexpr int32_t kArcherShot = 1030;
    static constexpr int32_t kFlashHeal = 2001;
    static constexpr int32_t kAcidCloud = 2004;
    static constexpr int32_t kShockwaveSkill = 2014;
    static constexpr int32_t kBattleCry = 2023;
    static constexpr int32_t kFistOfHeaven = 2025;
    // A plain attack reaches this far ahead.
    static constexpr float kNormalAttackRange = 20;
    // Cool-down of the routines that set their own when the row gives none.
    static constexpr float kMinCoolDown = 0.25f;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    static constexpr const char* kNormalHit = "Fx_Hero_1001_ATK_Hit";
    static constexpr const char* kArrowMissile = "Fx_Skill_Arrow";

    int32_t Combo = 0;

    void AddSkill(ISkillCaster& owner, int32_t skillId);
    void AddSkill(ISkillCaster& owner, const std::string& skillId);
    void CastSkill(DamageCollection collection);
    bool CastRangedAttack(DamageCollection& collection);
    void CastNormalAttack(DamageCollection& collection);
    void CastHaTo(DamageCollection& collection);
    void DoNormalAttack(ISkillCaster& attacker, ISkillReceiver& receiver);
    void CastSkillImmediate(DamageCollection& collection);
    void ApplyPassiveSkill(DamageCollection& collection) { CastSkillImmediate(collection); }
    void AddBuff(IBuffable& holder, BuffEntity buff);
    static bool IsPassiveSkill(const SkillEntity& skill) { return skill.ConfigInfo.SkillType == kPassive; }
    void TrickPassiveSkill(DamageCollection& collection);
    void UpdatePassiveSkills(ISkillCaster& owner, const ReceiverList& receivers, float deltaTime);
    // Whether a passive skill of the owner acts in its next UpdatePassiveSkills, the only time the
    // receivers are read: most frames every one only cools down.
    static bool AnyPassiveDue(ISkillCaster& owner);
    void AddFx(const SkillEntity& skill, ISkillCaster& owner);
    void ComboCollector();

    void Skill_1030_ArcherShot(DamageCollection& collection);
    void Skill_2001_Flash_Heal(SkillEntity& skill, ISkillCaster& owner);
    void Skill_2004_Acid_Cloud(DamageCollection& collection);
    void Skill_2014_Shockwave(DamageCollection& collection);
    void Skill_2025_Fist_of_Heaven(DamageCollection& collection);

    // Target selection; distances are squared, in 3-D, between scene-object positions.
    static ISkillReceiver* SelectNearest(const ISkillReceiver& caster, const ReceiverList& receivers, float radius, bool onlyFront);
    static ReceiverList SelectNearest(const ISkillReceiver& caster, const ReceiverList& receivers, size_t count);
    static ReceiverList SelectFront(const ISkillReceiver& caster, const ReceiverList& receivers, float radius);
    static ReceiverList SelectRange(const ISkillReceiver& caster, const ReceiverList& receivers, float radius);
    static ReceiverList SelectRange(eng::Vec3 center, const ReceiverList& receivers, float radius);
    static ReceiverList SelectRange(const ISkillReceiver& caster, const ReceiverList& receivers, float radius, size_t maxCount);

private:
    // A buff of that row (a skill's Buff1Id) on the target, from the caster when that can carry buffs.
    void PutBuff(int32_t buffId, ISkillCaster* caster, ISkillReceiver& target, bool critical = false);
};

}  // namespace Skill
