/*
 * A tween started in OnEnable writes only the shared Emmision colour; Update copies it each frame
 * to the graphics that Start collected.
 */
#include "game/skill/ColorAnimate.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/PropReader.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"

namespace Skill {

void ColorAnimate::Load(const nlohmann::json& props) {
    eng::PropReader p(props, "ColorAnimate: ");
    _flashTime = p.Float("flashTime", _flashTime);
}

void ColorAnimate::OnEnable() {
    // Enabled again mid-flash, the old tween would otherwise keep writing Emmision against the new
    // one.
    flashTween.Kill();
    Emmision = eng::Color::White();
    flashTween = eng::Engine::Get()
                     .tweens()
                     .Value(1.0f, 0.0f, _flashTime,
                            [this](float level) {
                                // Rounded to nearest: level 0.5 gives 127.5, so 128.
                                const auto c = static_cast<uint8_t>(std::lround(level * 255));
                                Emmision = {c, c, c, 255};
                            })
                     .SetLink(*this);
}

void ColorAnimate::Start() {
    // Collected once, so graphics added later are not coloured.
    for (eng::Graphic* graphic : gameObject().GetComponents<eng::Graphic>()) _renderers.emplace_back(graphic);
}

void ColorAnimate::Update() {
    for (auto& graphic : _renderers)
        if (graphic) graphic->SetColor(Emmision.WithAlpha(graphic->color().a));
}

}  // namespace Skill
