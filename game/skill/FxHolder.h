#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/ComponentBase.h"
#include "game/skill/FX_STATE.h"

namespace eng {
class GameObject;
class ParticleEmitter;
}  // namespace eng

namespace Skill {

// Drives one pooled visual effect: it plays for Duration seconds, then stops its particle emitters
// and, once the last particle has faded, calls its end callback (which hands it back). It can follow
// a scene object on the way.
//
// Template properties: {"type": "FxHolder", "Duration": 2}.
class FxHolder : public ComponentBase {
public:
    static constexpr const char* kTypeName = "FxHolder";
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    FX_STATE fxState = FX_STATE::playing;
    // Called with the effect's object when its time runs out, and when it has faded completely.
    std::function<void(eng::GameObject*)> OnStartDispear;
    std::function<void(eng::GameObject*)> OnEndDispearHandler;
    // Called once with the effect's position when a following effect comes within 0.2 units.
    std::function<void(eng::Vec3)> OnLockOnHandler;
    // Seconds left in the playing state; kUnlimited never ends by time.
    float Duration = 2;
    eng::Handle<eng::GameObject> FollowTarget;
    // 0: stick to the target; above 0: move at this speed (world units a second).
    float FollowSpeed = 0;

    void OnSpawn() override;
    void ActiveFx();
    void StopFx();
    void PositiveDespwan();
    void OnEndDispear();
    // Whether some emitter still emits or has live particles.
    bool CheckPlaying() const;
    // Inline: most effects follow nothing, and every playing one asks each frame.
    void FollowUpdate(float deltaTime) {
        if (eng::GameObject* target = FollowTarget.get()) Follow(*target, deltaTime);
    }

    bool hasFireLockOn() const { return _hasFireLockOn; }
    eng::Vec3 velocity() const { return _velocity; }

    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void Update() override;

private:
    void Follow(eng::GameObject& target, float deltaTime);

    bool _hasFireLockOn = false;
    std::vector<eng::Handle<eng::ParticleEmitter>> _allParticals;
    eng::Vec3 _velocity{};
};

}  // namespace Skill
