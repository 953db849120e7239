#pragma once

#include "engine/core/Math.h"
#include "game/core/ComponentBase.h"

namespace Skill {

// Spins its object about the vertical axis at 100 degrees a second, from wherever it started.
//
// Template properties: {"type": "Rotate"}.
class Rotate : public ComponentBase {
public:
    static constexpr const char* kTypeName = "Rotate";
    static constexpr float kDegreesPerSecond = 100;

    eng::Vec3 angle{};

    void Start() override;
    void Update() override;
};

}  // namespace Skill
