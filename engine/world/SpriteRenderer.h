#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace eng {

// A sprite on the object's transform, drawn at its world position with its world scale and its
// rotation about z.
//
// Template properties (all optional): {"type": "SpriteRenderer", "sprite": "sprites/hero.svg",
// "size": [w, h] (world units), "pivot": [x, y] (fraction from the bottom-left),
// "color": "#RRGGBBAA", "sortingOrder": 0, "flipX": false}.
class SpriteRenderer : public Component {
public:
    std::string sprite;  // relative to the content folder; empty draws nothing
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;

    void Load(const nlohmann::json& props) override;
};

}  // namespace eng
