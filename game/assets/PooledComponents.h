#pragma once

#include <concepts>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/assets/IdleQueue.h"
#include "game/core/ComponentBase.h"
#include "game/util/SceneExtend.h"

namespace FrameWork {

// What the component pools share: idle components of type T wait inactive under one container
// object, which Pool makes (static eng::GameObject& MakeContainer()) and where it puts a component
// handed back (static void PutAway(T&, eng::Transform& container)). Pool names new objects
// (kObjectName) and itself in warnings (kPoolName).
template <class T, class Pool>
    requires std::derived_from<T, ComponentBase>
class PooledComponents {
public:
    static void ClearPool() {
        eng::GameObject* container = _root.get();
        if (!container) return;
        SceneExtend::RemoveAllChidren(&container->transform());
        _cached.Clear();
    }

    // The container, or nullptr before the first use.
    static eng::Transform* root() {
        eng::GameObject* container = _root.get();
        return container ? &container->transform() : nullptr;
    }

protected:
    // The oldest idle component, or a new one on a new object; active.
    static T* Take() {
        eng::Transform& container = EnsureRoot();
        T* value = _cached.Take();
        if (!value) {
            eng::GameObject* made = container.gameObject().world().CreateObject(Pool::ObjectName(), &container);
            value = made->AddComponent<T>();
        }
        value->OnSpawn();
        value->gameObject().SetActive(true);
        return value;
    }

    // Back in the container, inactive. A component already waiting there is refused: queued twice
    // it would be handed to two users.
    static void GiveBack(T* value) {
        if (!value || value->gameObject().destroyed()) return;
        if (_cached.Contains(value)) {
            eng::log::Warning(std::string(Pool::kPoolName) + " " + T::kTypeName + " Despawn: already in the pool");
            return;
        }
        Pool::PutAway(*value, EnsureRoot());
        value->gameObject().SetActive(false);
        _cached.Push(value);
    }

    static std::string ContainerName() { return std::string("ObjectPool_") + T::kTypeName; }

private:
    static eng::Transform& EnsureRoot() {
        if (eng::Transform* container = root(); container && !container->gameObject().destroyed()) return *container;
        eng::GameObject& container = Pool::MakeContainer();
        _root = &container;
        return container.transform();
    }

    static inline IdleQueue<T> _cached;
    static inline eng::Handle<eng::GameObject> _root;
};

}  // namespace FrameWork
