/*
 * Eases lastPosition after the object each frame and keeps the gap between the two as _direction.
 */
#include "game/skill/MotionVertexController.h"

#include "engine/Engine.h"
#include "engine/core/Transform.h"

namespace Skill {

void MotionVertexController::Start() {
    lastPosition = transform().position();
    newPosition = lastPosition;
}

void MotionVertexController::Update() {
    newPosition = transform().position();
    // Standing still starts the catch-up afresh.
    if (newPosition == lastPosition) t = 0;
    t += eng::Engine::Get().time().deltaTime();
    // With t at 0.5 seconds, a frame closes a quarter of the gap.
    lastPosition = eng::Lerp(lastPosition, newPosition, t * 0.5f);
    _direction = lastPosition - newPosition;
}

}  // namespace Skill
