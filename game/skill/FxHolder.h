#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/ComponentBase.h"

namespace eng {
class GameObject;
class ParticleEmitter;
}  // namespace eng

namespace Skill {

enum class FX_STATE { playing = 0, stopped = 1, recyced = 2 };

// Drives the life of one pooled effect: it plays for Duration seconds, then stops its emitters,
// and once their particles are gone calls its end callback (which hands it back to its pool).
class FxHolder : public ComponentBase {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    FX_STATE fxState = FX_STATE::playing;
    std::function<void()> OnStartDispear;
    std::function<void()> OnEndDispearHandler;
    std::function<void(eng::Vec3)> OnLockOnHandler;
    float Duration = 0;
    eng::Handle<eng::GameObject> FollowTarget;
    float FollowSpeed = 0;

    void Awake() override;
    void Update() override;

    void OnSpawn() override;
    void ActiveFx();
    void StopFx();
    void PositiveDespwan() { StopFx(); }
    void OnEndDispear();
    bool CheckPlaying() const;
    void FollowUpdate(float deltaTime);

private:
    std::vector<eng::Handle<eng::ParticleEmitter>> _allParticals;
    bool _hasFireLockOn = false;
    eng::Vec3 _velocity;
};

}  // namespace Skill
