/*
 * Reads the local angles of a live transform, replaces z and writes all three back.
 */
#include "game/util/UIExtend.h"

#include "engine/core/GameObject.h"
#include "game/util/SceneExtend.h"

void UIExtend::setLocalRotationZ(eng::Transform* rect, float z) {
    if (!SceneExtend::IsAlive(rect)) return;
    eng::Vec3 angles = rect->localEulerAngles();
    angles.z = z;
    rect->SetLocalEulerAngles(angles);
}
