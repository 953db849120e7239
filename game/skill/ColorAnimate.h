#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/ComponentBase.h"

namespace eng {
class Graphic;
}

namespace Skill {

// A white flash that fades to black over _flashTime each time the object is enabled, written into
// the colour of every UI graphic on the object (their own alpha stays).
//
// Template properties: {"type": "ColorAnimate", "flashTime": 0.2}.
class ColorAnimate : public ComponentBase {
public:
    static constexpr const char* kTypeName = "ColorAnimate";

    eng::Color Emmision = eng::Color::White();

    void Load(const nlohmann::json& props) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    float _flashTime = 0.2f;
    std::vector<eng::Handle<eng::Graphic>> _renderers;
    eng::TweenHandle flashTween;
};

}  // namespace Skill
