#include "game/combat/EnemyView.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/world/Animator.h"
#include "engine/world/ParticleEmitter.h"
#include "game/assets/ComponentPool.h"
#include "game/assets/ResPoolMgr.h"
#include "game/util/SceneExtend.h"

namespace {

constexpr const char* kHurt = "Hurt";
constexpr const char* kDead = "Dead";
// DeadTime counts frames of this length.
constexpr float kDeadFrame = 0.0333f;

// The controller that shows the cracks, or nullptr (logged) when the content gives none.
eng::Animator* CrackController(eng::GameObject* holder, const std::string& wall) {
    eng::Animator* animator = holder ? holder->GetComponent<eng::Animator>() : nullptr;
    if (animator && animator->HasClip(kHurt)) return animator;
    eng::log::Warning("Wall " + wall + " has no Animator with a \"Hurt\" clip: it takes hits without showing cracks");
    return nullptr;
}

}  // namespace

eng::GameObject* EnemyView::SpawnUnder(const std::string& key) {
    if (key.empty()) return nullptr;
    eng::GameObject* obj = FrameWork::ResPoolMgr::Instance().Spawn(key);
    if (obj) SceneExtend::SetLocalRTS(obj, &transform());
    return obj;
}

void EnemyView::InitView(const MonsterResInfo& info) {
    _info = info;
    if (info.Prefab.empty()) return;
    _root = SpawnUnder(info.Prefab);
    if (eng::GameObject* root = _root.get()) root->SetActive(true);
    eng::Animator* animator = nullptr;
    if (info.BrokeType != 0) {
        animator = CrackController(_root.get(), info.Prefab);
    } else {
        _fxBreak = SpawnUnder(info.EffectBroke);
        if (eng::GameObject* fx = _fxBreak.get()) {
            fx->SetActive(true);
            animator = CrackController(fx, info.EffectBroke);
        }
        _fxDie = SpawnUnder(info.EffectDead);
        if (eng::GameObject* fx = _fxDie.get()) fx->SetActive(false);
    }
    _animator = animator;
    if (!animator) return;
    // A copy from the pool holds the pose it was handed back in: start the cracks over.
    animator->Play(kHurt, 0, 0);
    animator->speed = 0.001f;
}

void EnemyView::PlayDeath() {
    if (eng::GameObject* fx = _fxBreak.get()) fx->SetActive(false);
    if (eng::GameObject* root = _root.get()) root->SetActive(false);
    eng::GameObject* die = _fxDie.get();
    if (!die) return;
    die->SetActive(true);
    // A pooled effect shown again does not replay by itself: start its clip and emitters.
    if (auto* animator = die->GetComponent<eng::Animator>(); animator && animator->HasClip(kDead)) animator->Play(kDead, 0, 0);
    std::vector<eng::ParticleEmitter*> emitters;
    die->GetComponentsInChildren(emitters);
    for (eng::ParticleEmitter* emitter : emitters) emitter->Play();
}

void EnemyView::DoPlay(const std::string& clip, bool /*looping*/, float /*crossfade*/, float percent) {
    if (clip.empty()) return;
    if (clip == kDead) {
        if (_info.BrokeType != 0) {
            if (eng::Animator* animator = _animator.get()) animator->speed = 1;
        } else {
            PlayDeath();
        }
        return;
    }
    if (clip != kHurt) return;
    eng::Animator* animator = _animator.get();
    if (!animator) return;
    _curClipName = kHurt;
    animator->speed = 0.01f;
    _stateInfo = animator->GetCurrentAnimatorStateInfo();
    const float length = _stateInfo.IsName(kHurt) ? _stateInfo.length : 0;
    if (_info.BrokeType == 0 || length <= 0) {
        _percent = percent;
        _stateInfoTotal = length;
    } else {
        // A wall that breaks by itself shows its cracks in the first part of the clip; the last
        // DeadTime frames are the breaking, which only the death plays.
        _stateInfoTotal = std::max(0.0f, length - static_cast<float>(_info.DeadTime) * kDeadFrame);
        _percent = _stateInfoTotal * percent / length;
    }
    _percent = std::clamp(_percent, 0.0f, 1.0f);
    animator->Play(kHurt, 0, _percent);
}

void EnemyView::Dispose() {
    FrameWork::ResPoolMgr& pools = FrameWork::ResPoolMgr::Instance();
    pools.Despawn(_fxBreak.get());
    pools.Despawn(_fxDie.get());
    pools.Despawn(_root.get());
    _animator.reset();
    _root.reset();
    _fxBreak.reset();
    _fxDie.reset();
    _info = {};
    _percent = 0;
    _stateInfoTotal = 0.001f;
    FrameWork::ComponentPool<EnemyView>::Despawn(this);
}
