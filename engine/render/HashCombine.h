#pragma once

#include <cstddef>
#include <functional>

namespace eng {

// Folds the hash of each value into one (the boost recipe), for small key structs.
template <class... T>
size_t HashCombine(const T&... values) {
    size_t seed = 0;
    ((seed ^= std::hash<T>{}(values) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2)), ...);
    return seed;
}

}  // namespace eng
