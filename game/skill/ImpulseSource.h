#pragma once

#include "game/core/ComponentBase.h"

namespace Skill {

// Carried by a shaker template: each impulse shakes the main camera with the template's settings.
//
// Template properties: {"type": "ImpulseSource", "amplitude": 0.18 (world units), "duration": 0.3
// (seconds), "frequency": 22 (swings a second)}.
class ImpulseSource : public ComponentBase {
public:
    static constexpr const char* kTypeName = "ImpulseSource";

    float amplitude = 0.15f;
    float duration = 0.3f;
    float frequency = 25;

    // Returns whether a camera took the shake (there is none before a battle scene is loaded).
    bool GenerateImpulse();

    void Load(const nlohmann::json& props) override;
};

}  // namespace Skill
