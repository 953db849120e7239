/*
 * Maps pairs of device and finger id to small numbers through a fixed array, where slot i stands
 * for number kFirst + i.
 */
#include "engine/render/TouchFingers.h"

namespace eng {

std::optional<int> TouchFingers::Press(int64_t device, int64_t finger) {
    // A repeated press keeps its number and takes no second slot.
    if (auto held = Find(device, finger)) return held;
    // The lowest free slot wins: with 1 and 3 held, the next finger gets 2.
    for (int i = 0; i < kCount; ++i) {
        auto& slot = slots_[static_cast<size_t>(i)];
        if (slot) continue;
        slot = Held{device, finger};
        return kFirst + i;
    }
    return std::nullopt;
}

std::optional<int> TouchFingers::Find(int64_t device, int64_t finger) const {
    for (int i = 0; i < kCount; ++i) {
        const auto& slot = slots_[static_cast<size_t>(i)];
        if (slot && slot->device == device && slot->finger == finger) return kFirst + i;
    }
    return std::nullopt;
}

std::optional<int> TouchFingers::Release(int64_t device, int64_t finger) {
    auto number = Find(device, finger);
    if (number) slots_[static_cast<size_t>(*number - kFirst)].reset();
    return number;
}

}  // namespace eng
