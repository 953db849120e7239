#pragma once

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/assets/PooledComponents.h"
#include "game/core/GameMgr.h"

namespace FrameWork {

// As ComponentPool, for UI components on objects named "GameObject": the container
// "ObjectPool_" + T::kTypeName is a screen overlay canvas of its own under the start-up driver's
// root (the top level when the driver was placed by the scene). The canvas lays itself out on the
// reference screen, so it needs no scaler. A component handed back keeps its local placement.
template <class T>
class CanvasComponentPool : public PooledComponents<T, CanvasComponentPool<T>> {
    using Base = PooledComponents<T, CanvasComponentPool<T>>;
    friend Base;

public:
    static T* Spwan() { return Base::Take(); }
    static void Despawn(T* value) { Base::GiveBack(value); }
    static eng::Canvas* canvas() { return _canvas.get(); }

private:
    static constexpr const char* kPoolName = "CanvasComponentPool";
    static const char* ObjectName() { return "GameObject"; }
    static eng::GameObject& MakeContainer() {
        eng::GameObject* container = eng::Engine::Get().world().CreateObject(Base::ContainerName(), GameMgr::root());
        container->transform().EnsureRect();
        _canvas = container->AddComponent<eng::Canvas>();
        return *container;
    }
    static void PutAway(T& value, eng::Transform& container) { value.transform().SetParent(&container, false); }

    static inline eng::Handle<eng::Canvas> _canvas;
};

}  // namespace FrameWork
