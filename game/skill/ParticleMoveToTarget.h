#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/ComponentBase.h"

namespace eng {
class GameObject;
class ParticleEmitter;
}  // namespace eng

namespace Skill {

// Draws the live particles of the object's emitter into a screen element: each frame every particle
// covers `speed` of its remaining way to the point of the battle plane under the element's pivot.
// Without a target it does nothing.
//
// Template properties: {"type": "ParticleMoveToTarget", "speed": 0.1}.
class ParticleMoveToTarget : public ComponentBase {
public:
    static constexpr const char* kTypeName = "ParticleMoveToTarget";

    float speed = 0.1f;

    void SetTarget(eng::GameObject* target);
    void Play(eng::GameObject* target);
    // Restarts the emitters (children included) only when they have stopped.
    void Play();

    eng::GameObject* target() const { return _target.get(); }

    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void Update() override;

private:
    bool Playing() const;
    eng::Vec3 TargetPoint() const;

    eng::Handle<eng::ParticleEmitter> par;
    eng::Handle<eng::GameObject> _target;
};

}  // namespace Skill
