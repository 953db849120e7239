#pragma once

#include "engine/core/Component.h"

namespace eng {

// The root of a screen-overlay UI: its rectangle is the whole 1080x1920 reference screen. Canvases
// draw in ascending sortingOrder (equal orders in hierarchy order); a higher order is on top.
//
// Template properties: {"type": "Canvas", "sortingOrder": 10}.
class Canvas : public Component {
public:
    int sortingOrder = 0;

    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace eng
