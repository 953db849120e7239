#pragma once

#include <concepts>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/assets/IdleQueue.h"
#include "game/assets/ResPoolMgr.h"
#include "game/core/ComponentBase.h"
#include "game/util/SceneExtend.h"

namespace FrameWork {

// One pool of scene components per type T, each on its own scene object. Idle ones wait inactive
// in a container "ObjectPool_" + T::kTypeName under the pool manager's object.
template <class T>
    requires std::derived_from<T, ComponentBase>
class ComponentPool {
public:
    // The oldest idle component, or a new one on a new object named T::kTypeName; active.
    static T* Spawn() {
        eng::Transform& container = EnsureRoot();
        T* value = _cached.Take();
        if (!value) {
            eng::GameObject* made = container.gameObject().world().CreateObject(T::kTypeName, &container);
            value = made->AddComponent<T>();
        }
        value->OnSpawn();
        value->gameObject().SetActive(true);
        return value;
    }

    // Back under the container at local origin, inactive. A component already waiting there is
    // refused: queued twice it would be handed to two users.
    static void Despawn(T* value) {
        if (!value || value->gameObject().destroyed()) return;
        if (_cached.Contains(value)) {
            eng::log::Warning(std::string("ComponentPool ") + T::kTypeName + " Despawn: already in the pool");
            return;
        }
        SceneExtend::SetLocalRTS(&value->gameObject(), &EnsureRoot());
        value->gameObject().SetActive(false);
        _cached.Push(value);
    }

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

private:
    static eng::Transform& EnsureRoot() {
        if (eng::Transform* container = root(); container && !container->gameObject().destroyed()) return *container;
        eng::Transform& manager = ResPoolMgr::Instance().transform();
        eng::World& world = manager.gameObject().world();
        eng::GameObject* container = world.CreateObject(std::string("ObjectPool_") + T::kTypeName, &manager);
        _root = container;
        return container->transform();
    }

    static inline IdleQueue<T> _cached;
    static inline eng::Handle<eng::GameObject> _root;
};

}  // namespace FrameWork
