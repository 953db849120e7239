#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace eng {

// Gives each finger on a touch device one of the game's finger numbers 1..9 while it is down (the
// mouse is finger 0); a lifted finger frees its number for the next one.
class TouchFingers {
public:
    static constexpr int kFirst = 1;
    static constexpr int kCount = 9;

    std::optional<int> Press(int64_t device, int64_t finger);  // nullopt when all nine are down
    std::optional<int> Find(int64_t device, int64_t finger) const;
    std::optional<int> Release(int64_t device, int64_t finger);

private:
    struct Held {
        int64_t device, finger;
    };
    std::array<std::optional<Held>, kCount> slots_;
};

}  // namespace eng
