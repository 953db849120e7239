/*
 * Flies a pooled missile from Init until it hands itself back through OnDeSpawn. Update gives the
 * frame time to Step, which moves the missile and either looks for receivers close by or lets the
 * causality weapon hit on schedule; both ways end in HitOnUnit, which spends HitCount. The state
 * goes from playing to stopped when time or hits run out, then to recycle, where the missile rests
 * until the next Init.
 */
#include "game/skill/SkillMissle.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/ParticleEmitter.h"
#include "game/skill/FxHolder.h"
#include "game/skill/FxMgr.h"
#include "game/skill/SkillCaster.h"

namespace Skill {

namespace {

// A receiver within 0.9 units is hit (squared).
constexpr float kHitDistanceSq = 0.81f;

// Left squared to save the root; callers compare it with a squared limit.
float LengthSq(eng::Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

void SkillMissle::Awake() {
    std::vector<eng::ParticleEmitter*> emitters;
    gameObject().GetComponentsInChildren(emitters, true);
    for (eng::ParticleEmitter* emitter : emitters) _particals.emplace_back(emitter);
}

void SkillMissle::Init(CasterRef caster, ReceiverList skillReceivers, bool isInverseCausal, int32_t maxClear) {
    state = MISSLE_STATE::playing;
    Speed = static_cast<float>(ConfigInfo.FlySpeed);
    // The row gives milliseconds: 1500 becomes 1.5 seconds.
    RestTime = static_cast<float>(ConfigInfo.LifeTime) * 0.001f;
    _caster = std::move(caster);
    _recivers = std::move(skillReceivers);
    HitCount = ConfigInfo.Time == 0 ? kManyHits : ConfigInfo.Time;
    DamagedList.clear();
    allStoped = false;
    // A pooled missile may come back from a use in the other mode: what that use scheduled goes.
    causalityWeapon.reset();
    for (auto& emitter : _particals)
        if (emitter) emitter->Play();
    if (!isInverseCausal) return;
    // The distance covered in the row's whole flight time: 2000 ms at speed 10 reach 20 units.
    // Receivers beyond it are never scheduled.
    const float reach = static_cast<float>(ConfigInfo.LifeTime) * 0.001f * static_cast<float>(ConfigInfo.FlySpeed);
    // The weapon takes its own copy of the speed, so a Speed set after Init moves the visible
    // missile but not the hit times.
    causalityWeapon = std::make_unique<SkillCausalityWeapon>(Speed);
    ISkillCaster* from = _caster.get();
    causalityWeapon->Receivers = from ? SkillCaster::SelectFront(*from, _recivers, reach) : ReceiverList{};
    causalityWeapon->Caster = _caster;
    // Reset measures from Caster to each of Receivers, so both must be in place by now.
    causalityWeapon->Reset();
    causalityWeapon->OnClearHandler = [this](ISkillCaster* c, ISkillReceiver* r) { HitOnUnit(c, r); };
    causalityWeapon->MaxClear = maxClear;
    causalityWeapon->PrematureAttenuation = 0.1f;
    // With the list empty, Step skips the proximity test; otherwise a receiver could be hit by the
    // schedule and again in passing.
    _recivers.clear();
}

void SkillMissle::Update() { Step(eng::Engine::Get().time().deltaTime()); }

void SkillMissle::Step(float deltaTime) {
    // Runs ahead of the state switch, so scheduled hits can still land while a stopped missile
    // fades.
    if (causalityWeapon) causalityWeapon->Update(deltaTime);
    switch (state) {
        case MISSLE_STATE::playing: {
            // Checked before moving, so the Step after the last hit or the end of the time only
            // changes the state.
            if (RestTime < 0 || HitCount <= 0) {
                state = MISSLE_STATE::stopped;
                return;
            }
            RestTime -= deltaTime;
            UpdateMove(deltaTime);
            // A scheduled missile hands its receivers to its weapon: it has nothing to pass by.
            if (_recivers.empty()) return;
            const eng::Vec3 at = transform().position();
            for (const auto& handle : _recivers) {
                ISkillReceiver* receiver = handle.get();
                const eng::GameObject* obj = receiver ? receiver->SelfThis() : nullptr;
                if (!obj || LengthSq(obj->transform().position() - at) >= kHitDistanceSq) continue;
                // A receiver is hit once per flight, however many frames the missile spends near
                // it.
                if (std::ranges::find(DamagedList, handle) != DamagedList.end()) continue;
                DamagedList.push_back(handle);
                HitOnUnit(_caster.get(), receiver);
                // One new hit per Step; others in reach wait for the next. Leaving at once also
                // matters because a hit handler may call DeSpwan, which clears the list being
                // walked.
                break;
            }
            return;
        }
        case MISSLE_STATE::stopped: {
            if (isDispearImmeidate) {
                Recycle();
                return;
            }
            UpdateMove(deltaTime);
            for (auto& emitter : _particals)
                if (emitter) emitter->Stop();
            // The last emitter speaks for all of them; with no emitters, or the last one gone, the
            // missile goes back at once.
            allStoped = _particals.empty() || !_particals.back() || !_particals.back()->isPlaying();
            if (allStoped) Recycle();
            return;
        }
        case MISSLE_STATE::recycle:
            return;
    }
}

void SkillMissle::UpdateMove(float deltaTime) {
    eng::Transform& t = transform();
    // Templates face +x; a mirrored missile flies the other way.
    const float facing = t.lossyScale().x < 0 ? -1.0f : 1.0f;
    // The step is along world axes, so the missile's rotation does not steer it. At speed 10 a
    // frame of 0.02 s moves it 0.2 units.
    const eng::Vec3 step = MissleStyle == MISSLE_STYLE::shock_wave ? eng::Vec3{facing, 0, 0} : eng::Vec3{0, -1, 0};
    t.SetPosition(t.position() + step * (Speed * deltaTime));
}

void SkillMissle::HitOnUnit(ISkillCaster* caster, ISkillReceiver* receiver) {
    // Spent even when the receiver is null; the count reaching zero stops the missile in a later
    // Step.
    --HitCount;
    if (OnHitHandler) OnHitHandler(caster, receiver);
    if (ConfigInfo.HitEffect.empty() || !receiver) return;
    const eng::GameObject* at = receiver->SelfThis();
    if (!at) return;
    if (FxHolder* hit = FxMgr::Instance().Spawn_SkillMissleHit(ConfigInfo.HitEffect)) hit->transform().SetPosition(at->transform().position());
}

// Ends the flight at once, without the fade.
void SkillMissle::DeSpwan() { Recycle(); }

void SkillMissle::Recycle() {
    // State and lists are settled before the hand-back, so an Init made inside the callback is not
    // overwritten here.
    state = MISSLE_STATE::recycle;
    _recivers.clear();
    DamagedList.clear();
    // A copy runs: handing the missile back may spawn it again at once with new callbacks.
    if (auto despawn = OnDeSpawn) despawn(*this);
}

}  // namespace Skill
