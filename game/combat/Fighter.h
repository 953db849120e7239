#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/assets/IObjectPool.h"
#include "game/skill/BuffEntity.h"
#include "game/skill/IBuffable.h"
#include "game/skill/CasterRef.h"
#include "game/skill/ISkillCaster.h"
#include "game/skill/SkillEntity.h"

struct SkillInfo;

// The common base of everyone on the battle line: the hero and the walls. It holds the logical
// position and facing, the identity and the place in the sorted list of active fighters, and the
// operations the action states call without knowing which kind of fighter they drive. The defaults
// here are what a fighter that does not care answers. Every fighter casts and receives combat
// skills and carries buffs.
class Fighter : public FrameWork::IObjectPool, public IBuffable, public ISkillCaster {
public:
    // Identities are drawn from this counter and never reused within a run.
    static inline int32_t ID = 0;
    static constexpr eng::Vec3 RightDir{1, 1, 1};
    static constexpr eng::Vec3 LeftDir{-1, 1, 1};

    Fighter() = default;
    ~Fighter() override = default;
    Fighter(const Fighter&) = delete;
    Fighter& operator=(const Fighter&) = delete;

    bool faceLeft = false;
    eng::Vec3 curPos;  // only x changes in combat
    eng::Vec3 targetPos;
    bool isAutoFight = false;
    int32_t SortedIndex = 0;
    int32_t GUID = 0;  // -1 once disposed
    eng::Handle<eng::GameObject> objInScene;

    eng::GameObject* SelfThis() const override { return objInScene.get(); }
    std::vector<Skill::SkillEntity>& SkillEntities() override { return _skillEntities; }
    std::vector<Skill::BuffEntity>& BuffEntities() override { return _buffEntities; }
    IBuffable* Buffable() override { return this; }
    std::weak_ptr<const void> lifeToken() const override { return IBuffable::lifeToken(); }
    int32_t CurrentAttack() const override { return static_cast<int32_t>(GetATK()); }
    int32_t CurrentDefence() const override { return static_cast<int32_t>(GetDEF()); }
    float BaseHitPoint() const override { return 0; }
    float CurrentHitPoint() const override { return 0; }
    void UpdateBuffs(float deltaTime) override;

    // A fresh identity, then model, view and state machine, in that order (the first state finds
    // model and view ready).
    virtual void Init();
    virtual void Update() { FSMUpdate(); }
    virtual void Dispose();
    void OnSpawn() override {}

    virtual void FSMUpdate() {}
    virtual void InitModel() {}
    virtual void InitView() {}
    virtual void InitFSM() {}
    void UpdatePassiveSkills(float /*dt*/) override {}

    int32_t CurrentUnit() const override { return 0; }
    virtual float GetRadius() const { return 1; }
    virtual float GetAtkRange() const { return 1; }
    virtual float GetATK() const { return 0; }
    virtual int32_t GetUnit() const { return 0; }
    virtual float GetDEF() const { return 0; }
    virtual float GetAttackHitFrame() const { return 0; }
    virtual float GetAttackHurtFrame() const { return 0; }
    virtual float GetHurtTime() const { return 0.1f; }

    virtual void DoAnimator(const std::string& /*clip*/, bool /*looping*/, float /*crossfade*/) {}
    virtual bool CheckColdDown() { return true; }
    virtual bool CheckCanFight() { return true; }
    virtual bool CheckIsDead() const { return false; }
    virtual bool LogicMoveUpdate(eng::Vec3 /*pos*/) { return true; }
    virtual bool LogicBackwardMoveUpdate(eng::Vec3 /*pos*/) { return true; }
    virtual float GetLogicMoveDuration(eng::Vec3 /*dst*/) { return 1; }
    virtual bool DoAttack() { return true; }
    virtual bool DoSkillHurt(Fighter* /*attacker*/, const SkillInfo& /*skill*/) { return true; }
    virtual bool ChangeState(int32_t /*stateID*/, bool /*force*/) { return true; }
    void ApplyDamage(float /*finalDamageValue*/, int32_t /*fightUnit*/) override {}

    // 1, -1 or 0 as this fighter stands right of, left of or level with the other.
    int CompareTo(const Fighter& other) const;
    // Left to right, and each fighter learns its index.
    static void SortActiveFighter(std::vector<Fighter*>& fighters);
    // The fighters as skill receivers, for a cast.
    static Skill::ReceiverList Receivers(const std::vector<Fighter*>& fighters);

protected:
    std::vector<Skill::SkillEntity> _skillEntities;
    std::vector<Skill::BuffEntity> _buffEntities;
};
