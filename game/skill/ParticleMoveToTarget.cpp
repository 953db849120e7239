/*
 * Pulls the particles of the object's own emitter towards a target, a screen element or a plain
 * scene object. Play starts the emitters; Update then moves the particles for as long as that
 * emitter plays and the target lives.
 */
#include "game/skill/ParticleMoveToTarget.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/PropReader.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleEmitter.h"

namespace Skill {

void ParticleMoveToTarget::Load(const nlohmann::json& props) {
    eng::PropReader p(props, "ParticleMoveToTarget: ");
    speed = p.Float("speed", speed);
}

void ParticleMoveToTarget::Awake() { par = gameObject().GetComponent<eng::ParticleEmitter>(); }

void ParticleMoveToTarget::SetTarget(eng::GameObject* target) { _target = target; }

void ParticleMoveToTarget::Play(eng::GameObject* target) {
    SetTarget(target);
    Play();
}

void ParticleMoveToTarget::Play() {
    // Only the object's own emitter decides whether a restart is due, though its children are
    // restarted with it.
    if (Playing()) return;
    std::vector<eng::ParticleEmitter*> emitters;
    gameObject().GetComponentsInChildren(emitters, true);
    for (eng::ParticleEmitter* emitter : emitters) emitter->Play();
}

bool ParticleMoveToTarget::Playing() const {
    const eng::ParticleEmitter* emitter = par.get();
    return emitter && emitter->isPlaying();
}

// Screen elements are placed in screen pixels; the particles live on the battle plane.
eng::Vec3 ParticleMoveToTarget::TargetPoint() const {
    // The target is read without a test, so callers check it first, as Update does.
    const eng::Transform& target = _target->transform();
    if (!target.isRect()) return target.position();
    const eng::Camera* camera = eng::Camera::main(gameObject().world());
    const eng::Vec3 screen = eng::UiLayout::WorldPosition(target);
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y}) : screen;
}

void ParticleMoveToTarget::Update() {
    eng::ParticleEmitter* emitter = par.get();
    if (!_target || !emitter || !emitter->isPlaying()) return;
    const eng::Vec3 goal = TargetPoint();
    for (size_t i = 0; i < emitter->particleCount(); ++i) {
        const eng::ParticleEmitter::Particle p = emitter->particle(i);
        // The step is per frame, not per second: at speed 0.1 a particle 10 units away moves 1,
        // then 0.9, and so slows down as it nears the goal.
        emitter->MoveParticle(i, p.position + (eng::Vec2{goal.x, goal.y} - p.position) * speed, eng::Lerp(p.z, goal.z, speed));
    }
}

}  // namespace Skill
