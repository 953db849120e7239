#pragma once

#include <algorithm>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace FrameWork {

// The idle components of a component pool, oldest first. It holds weak handles: a component
// destroyed while it waits (its container went with a scene, say) is skipped, never handed out.
template <class T>
class IdleQueue {
public:
    bool Contains(const T* value) const {
        return std::ranges::any_of(queue_, [value](const eng::Handle<T>& h) { return h.get() == value; });
    }
    void Push(T* value) { queue_.push_back(value); }
    // The oldest live component, or nullptr.
    T* Take() {
        while (!queue_.empty()) {
            T* value = queue_.front().get();
            queue_.pop_front();
            if (value && !value->gameObject().destroyed()) return value;
        }
        return nullptr;
    }
    void Clear() { queue_.clear(); }

private:
    std::deque<eng::Handle<T>> queue_;
};

}  // namespace FrameWork
