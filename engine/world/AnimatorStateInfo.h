#pragma once

#include <string>
#include <string_view>

namespace eng {

// What an Animator is playing. normalizedTime counts whole plays in its integer part (a looping
// clip passes 1, 2, ...; a clip that does not loop holds its last pose past 1).
struct AnimatorStateInfo {
    std::string name;  // empty when nothing plays
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;

    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

}  // namespace eng
