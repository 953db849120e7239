#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/combat/Fighter.h"
#include "game/combat/PlayerData.h"
#include "game/combat/fsm/FSMSystem.h"
#include "game/core/CoreEvent.h"
#include "game/data/MySkillAtk.h"
#include "game/util/RingBuffer.h"

class Enemy;
class PlayerView;

// The hero. He runs by himself: after a victory pose he walks up to the next wall ahead and strikes
// it in a loop of attack actions timed by the ActionConfig table and scaled by his attack speed.
class Player : public Fighter {
public:
    Player();
    ~Player() override;

    RingBuffer<bool> PlayerInputStack{8};  // taps held back (true = left)
    bool PlayerInputLeft = false;
    std::unique_ptr<FSMSystem<Fighter>> fsm;
    PlayerView* view() const;
    std::unique_ptr<PlayerData> playerData;
    float curClickTime = 0;
    float nextAttackTime = -1;
    float PLAYER_INIT_ATKSPEED = 1000;
    float playerAtkSpeed = 0;
    float playerAtkFactor = 1;  // the time factor of every action duration
    std::string curAnimatorClipName;
    // The active fighters, sorted by x; the combat manager shares this very list.
    std::shared_ptr<std::vector<Fighter*>> allActiveFighter;

    // The wall being fought, or nullptr (also once that wall was despawned or recycled).
    Enemy* targetEnemy() const;
    void targetEnemy(Enemy* enemy);

    void InitModel() override;
    void InitView() override;
    void InitFSM() override;
    void Update() override;
    void FSMUpdate() override;
    void Dispose() override;

    // The free gap to the neighbour ahead (0 with none); picks that neighbour as the target.
    float GetIdleForwordDistance();
    float GetForwardMaxDuration() const;
    float GetForwardHitFrame() const;
    float GetCurActionHitFramePause() const;
    bool DoChargeMoveForwardPlayAnimator();
    bool DoChargeAttack();
    void DoAnimatorHitFramePause(float d);
    bool GetForwordHasEnemy() const;
    bool GetBackHasEnemy() const;
    void TurnLeft(bool dir);
    void DoAutoBattle(bool autoFight);
    void DoStateMamualBattle();
    void OnMamualBattle(bool isLeft, bool fromStack);

    void SetPlayerAtkSpeed(float speed);
    void ResetPlayerAtkSpeed();
    float GetPlayerAtkSpeed() const { return playerAtkSpeed; }
    void SetUnit(int32_t unit) { playerData->Unit = unit; }
    float BaseHitPoint() const override { return playerData ? playerData->HPMax : 0; }
    float CurrentHitPoint() const override { return playerData ? playerData->HPNow : 0; }
    // The hero's attack and defence as they are now, for an arrow that lands later.
    std::shared_ptr<Skill::CasterImposter> GetCloneData() const override;
    void UpdatePassiveSkills(float dt) override;
    // Whether his attack goes through his combat skills: he holds one of the attack's kinds.
    bool CastsThroughSkills() const;

    int32_t CurrentUnit() const override { return playerData ? playerData->Unit : 0; }
    float GetRadius() const override { return playerData->Radius; }
    float GetAtkRange() const override { return playerData->AtkRange; }
    float GetATK() const override { return playerData->AtkBattle * playerData->AtkPer * 0.0001f; }
    int32_t GetUnit() const override { return playerData->Unit; }
    float GetDEF() const override { return playerData->DefBattle; }
    float GetAttackHitFrame() const override { return GetForwardHitFrame(); }

    void DoAnimator(const std::string& clip, bool looping, float crossfade) override;
    bool CheckCanFight() override;
    bool CheckIsDead() const override { return playerData->HPNow <= 0; }
    bool LogicMoveUpdate(eng::Vec3 pos) override { return DoMoveUpdate(pos); }
    bool LogicBackwardMoveUpdate(eng::Vec3 pos) override { return DoMoveUpdate(pos); }
    float GetLogicMoveDuration(eng::Vec3 dst) override;
    bool ChangeState(int32_t stateID, bool force) override { return fsm && fsm->ChangeState(stateID, force, 0); }
    void ApplyDamage(float finalDamageValue, int32_t fightUnit) override;

    void OnRefreshAtk(const FrameWork::CoreEvent<MySkillAtk>& e);
    void OnBattleResult(const FrameWork::CoreEvent<int>& e);
    void OnCombatAutoFightClicked(const FrameWork::CoreEvent<bool>& e);
    void OnCombatClicked(const FrameWork::CoreEvent<bool>& e);

private:
    bool DoMoveUpdate(eng::Vec3 pos);
    Fighter* Neighbour(int32_t offset) const;
    void Listen(bool on);

    eng::Handle<PlayerView> view_;
    Enemy* targetEnemy_ = nullptr;
    int32_t targetGUID_ = -1;
    bool listening_ = false;
};
