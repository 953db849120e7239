#include "game/skill/FxHolder.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/PropReader.h"
#include "engine/world/ParticleEmitter.h"

namespace Skill {

namespace {

// Within 0.2 units of the target (squared).
constexpr float kLockOnDistanceSq = 0.04f;

float LengthSq(eng::Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

void FxHolder::Load(const nlohmann::json& props) {
    eng::PropReader p(props, "FxHolder: ");
    Duration = p.Float("Duration", Duration);
}

void FxHolder::Awake() {
    std::vector<eng::ParticleEmitter*> emitters;
    gameObject().GetComponentsInChildren(emitters, true);
    for (eng::ParticleEmitter* emitter : emitters) _allParticals.emplace_back(emitter);
}

void FxHolder::OnSpawn() {
    ActiveFx();
    _hasFireLockOn = false;
}

void FxHolder::ActiveFx() {
    fxState = FX_STATE::playing;
    for (auto& emitter : _allParticals)
        if (emitter) emitter->Play();
}

void FxHolder::StopFx() {
    fxState = FX_STATE::stopped;
    for (auto& emitter : _allParticals)
        if (emitter) emitter->Stop();
}

void FxHolder::PositiveDespwan() { StopFx(); }

void FxHolder::OnEndDispear() {
    fxState = FX_STATE::recyced;
    // A copy runs: handing the effect back may spawn it again, restarted, with new callbacks.
    if (auto end = OnEndDispearHandler) end(&gameObject());
}

bool FxHolder::CheckPlaying() const {
    for (const auto& emitter : _allParticals)
        if (emitter && emitter->isPlaying()) return true;
    return false;
}

void FxHolder::Update() {
    const float dt = eng::Engine::Get().time().deltaTime();
    switch (fxState) {
        case FX_STATE::playing:
            if (Duration < 0) {
                // Stopped first, so that a callback that hands the effect out again leaves it playing.
                StopFx();
                if (auto start = OnStartDispear) start(&gameObject());
            }
            Duration -= dt;
            FollowUpdate(dt);
            break;
        case FX_STATE::stopped:
            FollowUpdate(dt);
            if (!CheckPlaying()) OnEndDispear();
            break;
        case FX_STATE::recyced:
            break;
    }
}

void FxHolder::Follow(eng::GameObject& target, float deltaTime) {
    eng::Transform& self = transform();
    const eng::Vec3 goal = target.transform().position();
    if (FollowSpeed <= 0) {
        self.SetPosition(goal);
        return;
    }
    // Markers close in on what they follow (moving along effect - target would run away from it).
    const eng::Vec3 v = goal - self.position();
    const float lengthSq = LengthSq(v);
    if (!_hasFireLockOn && OnLockOnHandler && lengthSq < kLockOnDistanceSq) {
        _hasFireLockOn = true;
        OnLockOnHandler(self.position());
    }
    if (lengthSq <= 0) return;
    const float length = std::sqrt(lengthSq);
    _velocity = v * (FollowSpeed / length);
    // A step longer than the gap lands on the target instead of overshooting it.
    self.SetPosition(FollowSpeed * deltaTime >= length ? goal : self.position() + _velocity * deltaTime);
}

}  // namespace Skill
