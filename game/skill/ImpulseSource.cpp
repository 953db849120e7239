/*
 * Reads the shake settings from the template and hands them to the main camera of the object's
 * world, one shake for each impulse.
 */
#include "game/skill/ImpulseSource.h"

#include "engine/core/GameObject.h"
#include "engine/render/PropReader.h"
#include "engine/world/Camera.h"

namespace Skill {

void ImpulseSource::Load(const nlohmann::json& props) {
    eng::PropReader p(props, "ImpulseSource: ");
    amplitude = p.Float("amplitude", amplitude);
    duration = p.Float("duration", duration);
    frequency = p.Float("frequency", frequency);
}

bool ImpulseSource::GenerateImpulse() {
    eng::Camera* camera = eng::Camera::main(gameObject().world());
    // Without a camera the impulse is dropped, not queued.
    if (!camera) return false;
    camera->Shake(amplitude, duration, frequency);
    return true;
}

}  // namespace Skill
