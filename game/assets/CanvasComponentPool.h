#pragma once

#include <concepts>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/assets/IdleQueue.h"
#include "engine/ui/Canvas.h"
#include "game/core/ComponentBase.h"
#include "game/core/GameMgr.h"
#include "game/util/SceneExtend.h"

namespace FrameWork {

// As ComponentPool, for UI components: the container "ObjectPool_" + T::kTypeName is a screen
// overlay canvas of its own under the start-up driver's root (the top level when the driver was
// placed by the scene). The canvas lays itself out on the reference screen, so it needs no scaler.
template <class T>
    requires std::derived_from<T, ComponentBase>
class CanvasComponentPool {
public:
    // The oldest idle component, or a new one on a new object; active.
    static T* Spwan() {
        eng::Transform& container = EnsureRoot();
        T* value = _cached.Take();
        if (!value) {
            eng::GameObject* made = container.gameObject().world().CreateObject("GameObject", &container);
            value = made->AddComponent<T>();
        }
        value->OnSpawn();
        value->gameObject().SetActive(true);
        return value;
    }

    // Back under the canvas, keeping its local placement, inactive. A component already waiting is
    // refused, as in ComponentPool.
    static void Despawn(T* value) {
        if (!value || value->gameObject().destroyed()) return;
        if (_cached.Contains(value)) {
            eng::log::Warning(std::string("CanvasComponentPool ") + T::kTypeName + " Despawn: already in the pool");
            return;
        }
        value->transform().SetParent(&EnsureRoot(), false);
        value->gameObject().SetActive(false);
        _cached.Push(value);
    }

    static void ClearPool() {
        eng::GameObject* container = _root.get();
        if (!container) return;
        SceneExtend::RemoveAllChidren(&container->transform());
        _cached.Clear();
    }

    static eng::Transform* root() {
        eng::GameObject* container = _root.get();
        return container ? &container->transform() : nullptr;
    }
    static eng::Canvas* canvas() { return _canvas.get(); }

private:
    static eng::Transform& EnsureRoot() {
        if (eng::Transform* container = root(); container && !container->gameObject().destroyed()) return *container;
        eng::World& world = eng::Engine::Get().world();
        eng::GameObject* container = world.CreateObject(std::string("ObjectPool_") + T::kTypeName, GameMgr::root());
        container->transform().EnsureRect();
        _canvas = container->AddComponent<eng::Canvas>();
        _root = container;
        return container->transform();
    }

    static inline IdleQueue<T> _cached;
    static inline eng::Handle<eng::GameObject> _root;
    static inline eng::Handle<eng::Canvas> _canvas;
};

}  // namespace FrameWork
