#include "game/skill/FxHolder.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/ParticleEmitter.h"

namespace Skill {

void FxHolder::Awake() {
    std::vector<eng::ParticleEmitter*> emitters;
    gameObject().GetComponentsInChildren(emitters, true);
    _allParticals.assign(emitters.begin(), emitters.end());
}

void FxHolder::OnSpawn() {
    ActiveFx();
    _hasFireLockOn = false;
}

void FxHolder::ActiveFx() {
    fxState = FX_STATE::playing;
    for (const auto& emitter : _allParticals)
        if (eng::ParticleEmitter* e = emitter.get()) e->Play();
}

void FxHolder::StopFx() {
    fxState = FX_STATE::stopped;
    for (const auto& emitter : _allParticals)
        if (eng::ParticleEmitter* e = emitter.get()) e->Stop();
}

void FxHolder::OnEndDispear() {
    fxState = FX_STATE::recyced;
    if (OnEndDispearHandler) OnEndDispearHandler();
}

bool FxHolder::CheckPlaying() const {
    for (const auto& emitter : _allParticals)
        if (const eng::ParticleEmitter* e = emitter.get(); e && e->isPlaying()) return true;
    return false;
}

void FxHolder::Update() {
    const float dt = eng::Engine::Get().time().deltaTime();
    switch (fxState) {
        case FX_STATE::playing:
            if (Duration < 0) {
                if (OnStartDispear) OnStartDispear();
                StopFx();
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

void FxHolder::FollowUpdate(float deltaTime) {
    eng::GameObject* target = FollowTarget.get();
    if (!target) return;
    eng::Transform& self = transform();
    const eng::Vec3 targetPos = target->transform().position();
    if (FollowSpeed <= 0) {
        self.SetPosition(targetPos);
        return;
    }
    eng::Vec3 v = self.position() - targetPos;
    const float lengthSq = v.x * v.x + v.y * v.y + v.z * v.z;
    if (!_hasFireLockOn && OnLockOnHandler && lengthSq < 0.04f) {
        _hasFireLockOn = true;
        OnLockOnHandler(self.position());
    }
    const float length = v.Length();
    _velocity = length > 0 ? v * (FollowSpeed / length) : eng::Vec3{};
    self.SetPosition(self.position() + _velocity * deltaTime);
}

}  // namespace Skill
