#pragma once

#include <nlohmann/json.hpp>

namespace FrameWork {

// A list's parameters, set in the screen's template. Only the row template is read by the game.
struct MyParams {
    nlohmann::json PageTemplate;
    float expandableItemExpandFactor = 2;
    bool freezeItemEndEdgeWhenResizing = false;
};

}  // namespace FrameWork
