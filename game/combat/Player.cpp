/*
 * Turns taps, battle events and frame time into the hero's facing, strikes and skill casts.
 * InitModel, InitView and InitFSM run in that order, since the first state needs the data and the
 * view. Each frame the states run first, then buffs and passive skills, and every fifth frame a
 * sort that refreshes SortedIndex. That index finds the fighter ahead, who becomes the target of
 * CheckCanFight and DoChargeAttack. Taps that come while the machine cannot change wait in
 * PlayerInputStack until DoStateMamualBattle takes one.
 */
#include "game/combat/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/assets/ComponentPool.h"
#include "game/combat/Enemy.h"
#include "game/combat/PlayerView.h"
#include "game/combat/fsm/FSMStateAutoFindTarget.h"
#include "game/combat/fsm/FSMStateBattle.h"
#include "game/combat/fsm/FSMStateBorn.h"
#include "game/combat/fsm/FSMStateID.h"
#include "game/combat/fsm/FSMStateIdle.h"
#include "game/config/GlobalData.h"
#include "game/config/SkillInfo.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/skill/FxHolder.h"
#include "game/skill/CasterImposter.h"
#include "game/skill/FxMgr.h"
#include "game/skill/SkillCaster.h"

using FrameWork::ECoreEventType;
using FrameWork::EventMgr;

namespace {

// One frame of the hero's action tables.
constexpr float kActionFrame = 0.033f;

float Now() { return static_cast<float>(eng::Engine::Get().time().time()); }

std::string VectorText(eng::Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

}  // namespace

Player::Player() = default;

// The listeners are registered with this object's address, so they must be gone before it is.
// After a Dispose this call does nothing.
Player::~Player() { Listen(false); }

PlayerView* Player::view() const { return view_.get(); }

// Walls are pooled, so the pointer alone does not prove it is still the same wall. If the target
// was stored with GUID 7, its disposal sets -1 and its next use gives a new number; either way the
// comparison fails and the answer is null. Reading GUID relies on the pooled object still being
// allocated.
Enemy* Player::targetEnemy() const {
    return targetEnemy_ && targetEnemy_->GUID == targetGUID_ && targetGUID_ != -1 ? targetEnemy_ : nullptr;
}

void Player::targetEnemy(Enemy* enemy) {
    targetEnemy_ = enemy;
    targetGUID_ = enemy ? enemy->GUID : -1;
}

void Player::Listen(bool on) {
    // Makes repeated calls harmless: each handler is registered once, and removal runs only after
    // a registration.
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        EventMgr::AddEventListener<bool>(ECoreEventType::EID_BattleClickCMD, this, &Player::OnCombatClicked);
        EventMgr::AddEventListener<int>(ECoreEventType::EID_BattleResult, this, &Player::OnBattleResult);
        EventMgr::AddEventListener<bool>(ECoreEventType::EID_BattleClickAutoFightCMD, this, &Player::OnCombatAutoFightClicked);
        EventMgr::AddEventListener<MySkillAtk>(ECoreEventType::EID_REFRESH_PLAYERATK, this, &Player::OnRefreshAtk);
        return;
    }
    EventMgr::RemoveEventListener<bool>(ECoreEventType::EID_BattleClickCMD, this, &Player::OnCombatClicked);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_BattleResult, this, &Player::OnBattleResult);
    EventMgr::RemoveEventListener<bool>(ECoreEventType::EID_BattleClickAutoFightCMD, this, &Player::OnCombatAutoFightClicked);
    EventMgr::RemoveEventListener<MySkillAtk>(ECoreEventType::EID_REFRESH_PLAYERATK, this, &Player::OnRefreshAtk);
}

void Player::InitModel() {
    Listen(true);
    playerData = std::make_unique<PlayerData>();
    // Starts empty, so Neighbour finds nobody until the list holds fighters.
    allActiveFighter = std::make_shared<std::vector<Fighter*>>();
    // The configured start speed is also the reference for the factor, which is therefore 1 here.
    PLAYER_INIT_ATKSPEED = GlobalData::Initial_Attack_Speed();
    playerAtkSpeed = PLAYER_INIT_ATKSPEED;
    playerAtkFactor = 1;
}

void Player::InitView() {
    PlayerView* made = FrameWork::ComponentPool<PlayerView>::Spawn();
    made->transform().SetParent(nullptr, false);
    // Stored before TurnLeft, which mirrors the hero through view().
    view_ = made;
    TurnLeft(false);
    made->InitView("Hero_1001", curPos, 0);
    objInScene = &made->gameObject();
}

void Player::InitFSM() {
    fsm = std::make_unique<FSMSystem<Fighter>>(this);
    fsm->AddState(FSMStateID::FSMStateIdle, std::make_unique<FSMStateIdle>(*fsm));
    fsm->AddState(FSMStateID::FSMStateBattle, std::make_unique<FSMStateBattle>(*fsm));
    fsm->AddState(FSMStateID::FSMStateBorn, std::make_unique<FSMStateBorn>(*fsm));
    fsm->AddState(FSMStateID::FSMStateAutoFindTarget, std::make_unique<FSMStateAutoFindTarget>(*fsm));
    fsm->ChangeState(FSMStateID::FSMStateBorn);
}

void Player::Update() {
    FSMUpdate();
    const float dt = eng::Engine::Get().time().deltaTime();
    UpdateBuffs(dt);
    UpdatePassiveSkills(dt);
    // Between sorts SortedIndex keeps its last value, so the neighbour lookups can lag a little
    // behind the positions. The states above have already run with the earlier order.
    if (eng::Engine::Get().time().frameCount() % 5 == 0 && allActiveFighter) Fighter::SortActiveFighter(*allActiveFighter);
}

void Player::FSMUpdate() {
    if (fsm) fsm->OnUpdate();
    if (PlayerView* v = view()) v->OnUpdate();
}

void Player::Dispose() {
    // Logged first, because Fighter::Dispose at the end resets curPos.
    eng::log::Warning("Dispose " + VectorText(curPos));
    Listen(false);
    // The machine is shut down while the view still exists, so a state that touches the view on
    // its way out still finds it.
    if (fsm) fsm->Dispose();
    fsm.reset();
    if (PlayerView* v = view()) v->Dispose();
    view_.reset();
    targetEnemy(nullptr);
    _buffEntities.clear();
    Fighter::Dispose();
}

// Offset 1 is the next fighter to the right and -1 the next to the left. Past either end of the
// line the answer is null.
Fighter* Player::Neighbour(int32_t offset) const {
    if (!allActiveFighter) return nullptr;
    const int32_t index = SortedIndex + offset;
    if (index < 0 || index >= static_cast<int32_t>(allActiveFighter->size())) return nullptr;
    return (*allActiveFighter)[static_cast<size_t>(index)];
}

// Besides measuring, this picks the target: the fighter ahead is stored, or null if it is not an
// Enemy. With nobody ahead the old target stays and the result is 0, the same as when the two
// touch. Positions 2 and 5 with radii 0.5 and 0.1 leave a gap of 2.4.
float Player::GetIdleForwordDistance() {
    Fighter* ahead = Neighbour(faceLeft ? -1 : 1);
    if (!ahead) return 0;
    targetEnemy(dynamic_cast<Enemy*>(ahead));
    return std::max(0.0f, std::fabs(curPos.x - ahead->curPos.x) - (GetRadius() + ahead->GetRadius()));
}

// An action of 20 frames at factor 0.5 lasts 20 * 0.5 * 0.033 = 0.33 seconds.
float Player::GetForwardMaxDuration() const {
    return static_cast<float>(playerData->CurrentAction().TotalFrame) * playerAtkFactor * kActionFrame;
}

// Scaled by the same factor as the whole action, so the hit stays at the same share of it at any
// attack speed.
float Player::GetForwardHitFrame() const {
    return static_cast<float>(playerData->CurrentAction().HitFrame) * playerAtkFactor * kActionFrame;
}

// A Pause of 100 at factor 0.5 gives 0.05.
float Player::GetCurActionHitFramePause() const {
    return static_cast<float>(playerData->CurrentAction().Pause) * 0.001f * playerAtkFactor;
}

// Only the distance along x counts: 6 units at a ForwardSpeed of 3 take 2 seconds. ForwardSpeed
// must not be zero.
float Player::GetLogicMoveDuration(eng::Vec3 dst) { return std::fabs(curPos.x - dst.x) / playerData->ForwardSpeed; }

// The reach is measured between the two positions, without the radii that GetIdleForwordDistance
// subtracts, and a target exactly at the limit can be hit.
bool Player::CheckCanFight() {
    Enemy* target = targetEnemy();
    return target && !target->CheckIsDead() && GetAtkRange() >= std::fabs(curPos.x - target->curPos.x);
}

bool Player::DoChargeMoveForwardPlayAnimator() {
    // Kept because DoChargeAttack later chooses the hit effect and the sound by this name, so the
    // clip has to be started before the blow lands.
    curAnimatorClipName = playerData->getActionAnimationName();
    DoAnimator(curAnimatorClipName, false, 0);
    return true;
}

namespace {

bool Holds(const std::vector<Skill::SkillEntity>& skills, auto pick) { return std::ranges::any_of(skills, pick); }

// An attack skill (the arrow is one) brings its own hit in place of his strike.
bool BringsOwnHit(const Skill::SkillEntity& s) { return s.ConfigInfo.SkillType == Skill::SkillCaster::kAttackSkill; }

// Wider than BringsOwnHit: an on-hit chance or a shockwave needs a cast too but leaves the strike
// in place. The archer shot is recognised by its Id, whatever its type.
bool OnAttackPath(const Skill::SkillEntity& s) {
    const int32_t type = s.ConfigInfo.SkillType;
    return type == Skill::SkillCaster::kAttackSkill || type == Skill::SkillCaster::kOnHitChance ||
           type == Skill::SkillCaster::kShockwave || s.ConfigInfo.Id == Skill::SkillCaster::kArcherShot;
}

}  // namespace

bool Player::CastsThroughSkills() const { return Holds(_skillEntities, OnAttackPath); }

bool Player::DoChargeAttack() {
    if (!CheckCanFight()) return false;
    Enemy* target = targetEnemy();
    FxMgr& fx = FxMgr::Instance();
    // His own strike stays unless an attack skill hits in its place; a critical chance or a wave
    // comes on top of it.
    if (!Holds(_skillEntities, BringsOwnHit)) {
        // A wall ignores the empty SkillInfo and takes the hero's attack and unit. A refused blow
        // ends the attack here, before the effect, the sound and the cast.
        if (!target->DoSkillHurt(this, SkillInfo{})) return false;
        // The target may have been killed and handed on by the blow; its position is still its own.
        if (Skill::FxHolder* hit = fx.Spawn_Fx(curAnimatorClipName == "ATK03" ? "Fx_Foot_Hit" : "Fx_Fist_Hit", 1))
            hit->transform().SetPosition(target->curPos);
    }
    fx.Spawn_PlayerAtkSfx(curAnimatorClipName);
    if (CastsThroughSkills()) {
        Skill::DamageCollection cast;
        cast.Caster = this;
        // Collected after the strike, so a change the blow made to this list is already in it.
        cast.Recievers = Receivers(*allActiveFighter);
        Skill::SkillCaster::Instance().CastSkill(std::move(cast));
    }
    return true;
}

// Does nothing for a hero without skills or without a line.
void Player::UpdatePassiveSkills(float dt) {
    if (_skillEntities.empty() || !allActiveFighter) return;
    Skill::SkillCaster& caster = Skill::SkillCaster::Instance();
    // The receiver list is built only when a passive is due, which spares an allocation on the
    // other frames. The time step is passed either way, so the timers keep running.
    caster.UpdatePassiveSkills(*this, caster.AnyPassiveDue(*this) ? Receivers(*allActiveFighter) : Skill::ReceiverList{}, dt);
}

std::shared_ptr<Skill::CasterImposter> Player::GetCloneData() const {
    return std::make_shared<Skill::CasterImposter>(CurrentAttack(), CurrentDefence(), CurrentUnit());
}

void Player::DoAnimatorHitFramePause(float d) {
    if (PlayerView* v = view()) v->DoAnimatorPause(d);
}

void Player::DoAnimator(const std::string& clip, bool /*looping*/, float crossfade) {
    if (PlayerView* v = view()) v->DoPlay(clip, false, crossfade);
}

// Moves the logical position and the view together; without a view the logic still moves and the
// answer is still true.
bool Player::DoMoveUpdate(eng::Vec3 pos) {
    curPos = pos;
    if (PlayerView* v = view()) v->transform().SetPosition(pos);
    return true;
}

void Player::ApplyDamage(float finalDamageValue, int32_t /*fightUnit*/) {
    playerData->HPNow -= finalDamageValue;
    // A negative amount heals and is held to the maximum: 90 of 100 hit points with -20 ends at
    // 100. Ordinary damage is subtracted without a limit.
    if (finalDamageValue < 0) playerData->HPNow = std::clamp(playerData->HPNow, 0.0f, playerData->HPMax);
}

// The factor stretches durations and its inverse drives playback, which keeps the timing and the
// picture together. From a start speed of 2, a speed of 4 gives factor 0.5 and playback 2. Both
// speeds must be above zero.
void Player::SetPlayerAtkSpeed(float speed) {
    playerAtkSpeed = speed;
    playerAtkFactor = 1 / (speed / PLAYER_INIT_ATKSPEED);
    if (PlayerView* v = view()) v->SetAttackPlaybackSpeed(1 / playerAtkFactor);
}

void Player::ResetPlayerAtkSpeed() {
    playerAtkSpeed = PLAYER_INIT_ATKSPEED;
    playerAtkFactor = 1;
    if (PlayerView* v = view()) v->SetAttackPlaybackSpeed(1);
}

// Reads only the place in the sorted line: facing right, anyone with a higher index is ahead. A
// line of one is the hero alone. At index 1 of 3 there is someone on both sides.
bool Player::GetForwordHasEnemy() const {
    const auto n = static_cast<int32_t>(allActiveFighter ? allActiveFighter->size() : 0);
    if (n <= 1) return false;
    return faceLeft ? SortedIndex > 0 : SortedIndex < n - 1;
}

bool Player::GetBackHasEnemy() const {
    const auto n = static_cast<int32_t>(allActiveFighter ? allActiveFighter->size() : 0);
    if (n <= 1) return false;
    return faceLeft ? SortedIndex < n - 1 : SortedIndex > 0;
}

void Player::TurnLeft(bool dir) {
    faceLeft = dir;
    if (PlayerView* v = view()) v->transform().SetLocalScale(dir ? LeftDir : RightDir);
}

// Forces the state but leaves isAutoFight alone; the flag is flipped in OnCombatAutoFightClicked.
void Player::DoAutoBattle(bool autoFight) {
    ChangeState(autoFight ? FSMStateID::FSMStateAutoFindTarget : FSMStateID::FSMStateIdle, true);
}

void Player::DoStateMamualBattle() {
    if (PlayerInputStack.Count() == 0) return;
    // One waiting tap is taken from the tail and the rest are thrown away, so a burst of taps
    // leads to a single action.
    const bool isLeft = PlayerInputStack.DequeueTail();
    PlayerInputStack.Clear();
    OnMamualBattle(isLeft, true);
}

void Player::OnMamualBattle(bool isLeft, bool fromStack) {
    // Puts the click time one frame ahead, so a fresh tap in this same frame is queued. At time
    // 10.00 with a step of 0.02 it becomes 10.02, and OnCombatClicked sees -0.02.
    if (fromStack) curClickTime = Now() + eng::Engine::Get().time().deltaTime();
    if (!fsm) return;
    // The machine holds no forward or backward state, so these requests are refused: what a tap
    // changes is the way the hero faces.
    if (isLeft == faceLeft) {
        // TryChange is asked first, so a tap the machine cannot take now is kept for later.
        if (!fsm->TryChange())
            PlayerInputStack.Enqueue(isLeft);
        else
            fsm->ChangeState(FSMStateID::FSMStateForward);
        return;
    }
    // A tap away from the only side with an enemy does not turn him: facing right at index 0 of 2,
    // a tap to the left leaves him facing right. With enemies on both sides, or none ahead, he
    // goes on to turn.
    if (GetForwordHasEnemy() && !GetBackHasEnemy()) {
        if (fsm->TryChange())
            fsm->ChangeState(FSMStateID::FSMStateBackward);
        else
            PlayerInputStack.Enqueue(isLeft);
        return;
    }
    if (!fsm->TryChange()) {
        PlayerInputStack.Enqueue(isLeft);
        return;
    }
    // Reached only when the machine can change, so a queued tap leaves the facing as it was until
    // it is taken up again.
    TurnLeft(isLeft);
    fsm->ChangeState(FSMStateID::FSMStateForward);
}

// Attack and unit are replaced together, because the attack is an amount in that unit and would be
// wrong by a factor of 1000 per step with the old one.
void Player::OnRefreshAtk(const FrameWork::CoreEvent<MySkillAtk>& e) {
    playerData->Unit = e.Data().unit;
    playerData->CurActtionIndex = e.Data().actionLink;
    playerData->AtkBattle = playerData->Atk = e.Data().atk;
}

void Player::OnBattleResult(const FrameWork::CoreEvent<int>& e) {
    // Results other than 1 leave his state alone.
    if (e.Data() == 1) ChangeState(FSMStateID::FSMStateIdle, true);
}

void Player::OnCombatAutoFightClicked(const FrameWork::CoreEvent<bool>& /*e*/) {
    // The event's own value is ignored: each click flips the flag, even while there is no state
    // machine, and the old value decides which state follows.
    const bool wasOn = isAutoFight;
    isAutoFight = !isAutoFight;
    if (!fsm) return;
    fsm->ChangeState(wasOn ? FSMStateID::FSMStateIdle : FSMStateID::FSMStateAutoFindTarget);
}

void Player::OnCombatClicked(const FrameWork::CoreEvent<bool>& e) {
    // Only the first tap of a frame acts at once. A second one at the same time gives a difference
    // of 0 and goes to the queue.
    if (Now() - curClickTime > 0) {
        curClickTime = Now();
        OnMamualBattle(e.Data(), false);
        return;
    }
    PlayerInputStack.Enqueue(e.Data());
}
