#include "game/skill/Rotate.h"

#include "engine/Engine.h"
#include "engine/core/Transform.h"

namespace Skill {

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    // Kept as angles rather than read back each frame, so the turn never snaps at +-180.
    angle.y += eng::Engine::Get().time().deltaTime() * kDegreesPerSecond;
    transform().SetEulerAngles(angle);
}

}  // namespace Skill
