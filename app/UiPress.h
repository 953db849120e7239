#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace brindlewick {

// A press on a UI element as a finger would make it: at the element's centre, reaching whatever the
// hit test finds there. Scripts and the bot press elements this way, through the normal input path.
struct UiPress {
    eng::GameObject* element = nullptr;
    eng::Vec2 at{};                         // reference screen point, origin bottom-left
    const eng::GameObject* hit = nullptr;  // what takes a touch at that point
    bool reaches = false;                  // the touch lands on the element (or a part of it)
    bool disabled = false;                 // the element or its button does not take presses now

    bool works() const { return reaches && !disabled; }
};

// The topmost active element whose path from the UI root ends with path ("Name#N" for the cell of
// scroll list Name showing item N); nullopt when there is none on screen.
std::optional<UiPress> FindPress(eng::World& world, std::string_view path);

}  // namespace brindlewick
