#pragma once

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// Small placement helpers over scene objects. Each one returns without effect when the object or
// transform it is given is missing or already destroyed; a missing parent means the top level.
class SceneExtend {
public:
    // Whether a helper may act on the transform: it exists and its object is not being destroyed.
    static bool IsAlive(const eng::Transform* trans);

    // Under parent without keeping the world position, then the given local position and angles;
    // the scale stays as it is.
    static void SetLocalRTParent(eng::Transform* trans, float x, float y, float z, float ex, float ey, float ez,
                                 eng::Transform* parent);
    // Under parent without keeping the world position, at local origin, no rotation, unit scale.
    static void SetLocalRTS(eng::GameObject* go, eng::Transform* parent);
    static void SetLocalRTS(eng::Transform* trans, eng::Transform* parent);
    // Local position and angles; parent and scale stay as they are.
    static void SetLocalRTS(eng::Transform* trans, eng::Vec3 localPosition, eng::Vec3 localEulerAngles);
    // Destroys every direct child and detaches them at once, so the transform counts no children
    // even before the destruction completes at the end of the frame.
    static void RemoveAllChidren(eng::Transform* trans);
};
