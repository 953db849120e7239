#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// Lays the active children out left to right inside the padding, `spacing` apart, every frame
// (after Update, so this frame's changes show). Each child is anchored to the group's top-left
// corner; its pivot is kept. Children keep their sizes and the row sits where childAlignment says;
// with childForceExpand they share the row's width equally and take its full height.
// Scaled children are laid out by their unscaled size.
//
// Template properties: {"type": "HorizontalLayoutGroup", "spacing": 16, "padding": [left, right,
// top, bottom], "childAlignment": "UpperLeft|UpperCenter|UpperRight|MiddleLeft|MiddleCenter|
// MiddleRight|LowerLeft|LowerCenter|LowerRight", "childForceExpand": false}.
class HorizontalLayoutGroup : public Component {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                           LowerLeft, LowerCenter, LowerRight };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    float spacing = 0;
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    bool childForceExpand = false;

    void Rebuild();

    void Load(const nlohmann::json& props) override;
    void LateUpdate() override { Rebuild(); }
};

}  // namespace eng
