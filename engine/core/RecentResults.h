#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace eng {

// The last N results of a pure function, each with the arguments that made them, for a hot path
// that asks the same handful of questions over and over. Asked with a probe that compares equal to
// a kept key (a tuple of string views against one of strings, say), it answers without copying the
// probe; a new answer replaces the oldest one.
template <class Key, class Value, size_t N = 4>
class RecentResults {
public:
    template <class Probe, class Make>
    const Value& Get(const Probe& probe, Make&& make) {
        for (const std::optional<std::pair<Key, Value>>& kept : kept_)
            if (kept && kept->first == probe) return kept->second;
        std::optional<std::pair<Key, Value>>& slot = kept_[next_];
        next_ = (next_ + 1) % N;
        slot.emplace(Key(probe), make());
        return slot->second;
    }

private:
    std::array<std::optional<std::pair<Key, Value>>, N> kept_;
    size_t next_ = 0;
};

}  // namespace eng
