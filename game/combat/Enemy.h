#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/combat/EnemyData.h"
#include "game/combat/Fighter.h"
#include "game/combat/fsm/FSMSystem.h"

class EnemyView;
class Player;

// One wall of a wave: it stands on the line, takes the hero's blows, shows them as numbers and
// cracks, and when its hit points run out pays its gold, plays its death and is despawned. Walls
// neither move nor strike back. Recycled through ObjectPool<Enemy>. Its health bar reads it through
// IBuffable.
class Enemy : public Fighter {
public:
    // DeadTime counts frames of this length.
    static constexpr float kDeadFrame = 0.0333f;

    Player* Target = nullptr;
    std::unique_ptr<FSMSystem<Fighter>> fsm;
    std::unique_ptr<EnemyData> enemyData;
    float nextAttackTime = -1;
    float ColdDown = 0;

    EnemyView* view() const;

    // Configures a pooled wall; the fighter Init follows. The model is drawn at random from the
    // WallPrefabs setting with the engine's seeded random.
    void Init(const MonsterInfo& monsterInfo, int32_t enemyLevel, eng::Vec3 position, bool isFaceLeft, Player* target);
    using Fighter::Init;
    void InitView() override;
    void InitFSM() override;
    void Update() override;
    void FSMUpdate() override;
    void Dispose() override;

    bool DoSkillHurt(Fighter* attacker, const SkillInfo& skill) override;
    // The damage comes in the attacker's unit and is converted into the wall's own.
    void ApplyDamage(float finalDamageValue, int32_t fightUnit) override;
    void DoAnimator(const std::string& clip, bool looping, float crossfade) override;
    bool ChangeState(int32_t stateID, bool force) override { return fsm && fsm->ChangeState(stateID, force, 0); }
    // Walls are never mirrored.
    void TurnLeft(bool dir);

    float GetATK() const override { return enemyData ? enemyData->Atk : 0; }
    float GetDEF() const override { return enemyData ? enemyData->Def : 0; }
    int32_t GetUnit() const override { return enemyData ? enemyData->Unit : 0; }
    int32_t CurrentUnit() const override { return GetUnit(); }
    bool ShowsOwnDamageText() const override { return true; }
    std::shared_ptr<Skill::CasterImposter> GetCloneData() const override;
    float GetRadius() const override { return enemyData ? enemyData->Radius : 0; }
    float GetAtkRange() const override { return enemyData ? enemyData->AtkRange : 0; }
    float GetHurtTime() const override { return enemyData ? enemyData->HurtTime : 0; }
    float GetAttackHitFrame() const override { return enemyData ? enemyData->HitFrame : 0; }
    float GetAttackHurtFrame() const override { return enemyData ? enemyData->HurtFrame : 0; }
    float GetDeadTime() const { return enemyData ? static_cast<float>(enemyData->resInfo.DeadTime) * kDeadFrame : 0; }
    float GetHpMax() const { return enemyData ? enemyData->HPMax : 0; }
    float BaseHitPoint() const override { return GetHpMax(); }
    float CurrentHitPoint() const override { return enemyData ? enemyData->HPNow : 0; }
    // A despawned wall counts as dead: nothing may fight it any more.
    bool CheckIsDead() const override { return !enemyData || enemyData->IsDie; }
    int32_t GetMoveSpeed() const { return enemyData ? enemyData->MoveSpeed : 0; }
    float GetScale() const { return enemyData ? enemyData->Scale : 0; }
    std::string GetModelAsset() const { return enemyData ? enemyData->ModelAsset : std::string(); }

private:
    eng::Handle<EnemyView> view_;
};
