/*
 * Puts the hero's model under a pooled view object and drives the playback rate of its animator.
 * DoPlay starts clips and picks their rate, DoAnimatorPause drops the rate to zero, and OnUpdate
 * counts the pause down and restores the attack rate. They share _deltaTimePause, which is above
 * zero while a pause is running.
 */
#include "game/combat/PlayerView.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/world/Animator.h"
#include "game/assets/ComponentPool.h"
#include "game/assets/ResPoolMgr.h"
#include "game/combat/CombatMgr.h"
#include "game/config/GlobalData.h"
#include "game/util/SceneExtend.h"

void PlayerView::InitView(const std::string& resName, eng::Vec3 pos, int /*direction*/) {
    SceneExtend::SetLocalRTS(&transform(), pos, eng::Vec3{});
    CombatMgr::Instance().SetMainCameraFollow(&gameObject());
    eng::GameObject* model = FrameWork::ResPoolMgr::Instance().Spawn(resName);
    _root = model;
    if (!model) return;
    SceneExtend::SetLocalRTS(model, &transform());
    model->transform().SetLocalEulerAngles({0, 90, 0});
    model->SetActive(true);
    _animator = model->GetComponent<eng::Animator>();
    if (!_animator) eng::log::Warning("The hero's model " + resName + " has no Animator: he will not move his limbs");
}

void PlayerView::DoPlay(const std::string& clip, bool /*looping*/, float crossfade) {
    if (clip.empty()) return;
    curClipName = clip;
    eng::Animator* animator = _animator.get();
    if (!animator) return;
    if (crossfade > 0)
        animator->CrossFade(clip, crossfade);
    else
        animator->Play(clip, 0, 0);
    // An attack clip started during a pause leaves the rate alone, so the freeze runs its full
    // length and OnUpdate sets the rate when it ends.
    if (clip == "Walk")
        animator->speed = GlobalData::ForwardSpeedActUp();
    else if (_deltaTimePause <= 0)
        animator->speed = _attackSpeed;
}

void PlayerView::DoAnimatorPause(float d) {
    // Replaces the time left instead of adding to it: 0.1 s asked for with 0.05 s remaining lasts
    // 0.1 s.
    _deltaTimePause = d;
    if (eng::Animator* animator = _animator.get()) animator->speed = 0;
}

void PlayerView::SetAttackPlaybackSpeed(float speed) { _attackSpeed = speed; }

void PlayerView::OnUpdate() {
    if (_deltaTimePause <= 0) return;
    _deltaTimePause -= eng::Engine::Get().time().deltaTime();
    if (_deltaTimePause > 0) return;
    if (eng::Animator* animator = _animator.get()) animator->speed = _attackSpeed;
}

void PlayerView::Dispose() {
    // The model is returned while _root still refers to it.
    FrameWork::ResPoolMgr::Instance().Despawn(_root.get());
    _animator.reset();
    _root.reset();
    _deltaTimePause = 0;
    FrameWork::ComponentPool<PlayerView>::Despawn(this);
}
