#pragma once

#include <string>
#include <string_view>

#include "engine/log/Log.h"

// Saved values come from files a player can edit: each is kept within the range the game can
// work with before anything uses it.
namespace SavedRange {

// A value outside least .. most becomes the nearest end, with a warning naming the record, the key
// and the value read; true when it changed.
template <class T>
bool Clamp(std::string_view record, std::string_view key, T& value, T least, T most) {
    const T kept = value < least ? least : most < value ? most : value;
    if (kept == value) return false;
    eng::log::Warning("saved data " + std::string(record) + ": " + std::string(key) + " " + std::to_string(value) +
                      " is out of range, kept as " + std::to_string(kept));
    value = kept;
    return true;
}

}  // namespace SavedRange
