#pragma once

#include <string_view>

namespace eng {

class GameObject;
class World;

// Finds UI elements the way scripts name them: by a path whose last segments match, "Shop/Buy"
// matching ".../Shop/Buy". A segment "Name#N" is the cell of the scroll list Name that shows item
// N. Only active elements under a canvas count; of several matches the topmost wins (the one drawn
// last).
class UiFinder {
public:
    static GameObject* FindByPathSuffix(const World& world, std::string_view path);
};

}  // namespace eng
