#pragma once

#include "engine/core/Math.h"
#include "game/core/ComponentBase.h"

namespace Skill {

// Tells how far a moving object trails behind itself: a point that eases after the object, at a
// rate that grows the longer it keeps moving, and the vector from the object to that point, which
// a trailing look (a smear, a streak) reads every frame.
//
// Template properties: {"type": "MotionVertexController"}.
class MotionVertexController : public ComponentBase {
public:
    static constexpr const char* kTypeName = "MotionVertexController";

    // From the object back to where it trails, world units (the "_Direction" of the trailing look).
    eng::Vec3 direction() const { return _direction; }

    void Start() override;
    void Update() override;

private:
    eng::Vec3 lastPosition{};
    eng::Vec3 newPosition{};
    eng::Vec3 _direction{};
    float t = 0;
};

}  // namespace Skill
