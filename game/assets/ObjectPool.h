#pragma once

#include <concepts>
#include <deque>
#include <memory>

#include "game/assets/IObjectPool.h"

namespace FrameWork {

// One queue of idle plain objects per type, shared by every user. The pool owns what it holds and
// the user owns what it was handed, so an object cannot be handed back twice.
template <class T>
    requires std::derived_from<T, IObjectPool> && std::default_initializable<T>
class ObjectPool {
public:
    // The oldest idle object, or a new one.
    static std::unique_ptr<T> Spawn() {
        std::unique_ptr<T> value;
        if (_cached.empty()) {
            value = std::make_unique<T>();
        } else {
            value = std::move(_cached.front());
            _cached.pop_front();
        }
        value->OnSpawn();
        return value;
    }

    static void Despawn(std::unique_ptr<T> value) {
        if (value) _cached.push_back(std::move(value));
    }

    static void ClearPool() { _cached.clear(); }

private:
    static inline std::deque<std::unique_ptr<T>> _cached;
};

}  // namespace FrameWork
