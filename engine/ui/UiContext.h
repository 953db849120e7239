#pragma once

#include <functional>
#include <string>

namespace eng {

class Input;
class Time;

// What the widgets need from the running engine. The UI system owns one and hands it to every
// widget the registry makes; it must outlive them. Any member may be left empty: widgets then skip
// what needs it (no input: no clicks; no time: a 1/30 s frame).
struct UiContext {
    Input* input = nullptr;
    const Time* time = nullptr;
    // A "sprite" property (a path relative to the content folder, or an absolute one as a loaded
    // sprite asset gives it) to the file the renderer reads.
    std::function<std::string(const std::string&)> resolveSprite;

    std::string Resolve(const std::string& sprite) const {
        return resolveSprite ? resolveSprite(sprite) : sprite;
    }
};

}  // namespace eng
