#pragma once

#include "game/assets/PooledComponents.h"
#include "game/assets/ResPoolMgr.h"

namespace FrameWork {

// One pool of scene components per type T, each on its own scene object named T::kTypeName. Idle
// ones wait inactive at the local origin of a container "ObjectPool_" + T::kTypeName under the pool
// manager's object.
template <class T>
class ComponentPool : public PooledComponents<T, ComponentPool<T>> {
    using Base = PooledComponents<T, ComponentPool<T>>;
    friend Base;

public:
    static T* Spawn() { return Base::Take(); }
    static void Despawn(T* value) { Base::GiveBack(value); }

private:
    static constexpr const char* kPoolName = "ComponentPool";
    static const char* ObjectName() { return T::kTypeName; }
    static eng::GameObject& MakeContainer() {
        eng::Transform& manager = ResPoolMgr::Instance().transform();
        return *manager.gameObject().world().CreateObject(Base::ContainerName(), &manager);
    }
    static void PutAway(T& value, eng::Transform& container) { SceneExtend::SetLocalRTS(&value.gameObject(), &container); }
};

}  // namespace FrameWork
