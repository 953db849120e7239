#pragma once

#include <string_view>

#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

// Base of the services that live on a scene object (they need frame updates, timers or audio). The
// first access to Instance makes a scene object named T::kTypeName that survives scene loads and puts
// the T on it. A component placed by scene data instead stores itself in `instance` when it wakes.
//
// T declares `static constexpr const char* kTypeName = "<its class name>";`.
template <class T>
class SingletonComponent : public eng::Component {
public:
    static T& Instance() {
        static_assert(requires { std::string_view(T::kTypeName); }, "a component service names its object with kTypeName");
        if (T* live = Live()) return *live;
        eng::World& world = eng::Engine::Get().world();
        eng::GameObject* object = world.CreateObject(T::kTypeName);
        world.DontDestroyOnLoad(object);
        m_root = object;
        // Woken only once stored, so that a T reaching Instance from its own Awake finds itself.
        object->SetActive(false);
        instance = object->AddComponent<T>();
        object->SetActive(true);
        return *instance;
    }

    // The live service, or nullptr: for readers that must not make one.
    static T* Existing() { return Live(); }

    // The transform of the object Instance made; nullptr for a self-registered service, and once that
    // object is gone.
    static eng::Transform* root() {
        eng::GameObject* object = m_root.get();
        return object ? &object->transform() : nullptr;
    }

    virtual void Init() {}

    // Ends the service: its scene object is destroyed at the end of the frame, and the next access to
    // Instance makes a new one at once.
    virtual void Dispose() {
        if (instance.get() == this) instance.reset();
        gameObject().world().Destroy(&gameObject());
    }

protected:
    // An instance whose scene object is gone, or on its way out, counts as empty.
    static inline eng::Handle<T> instance;

private:
    static T* Live() {
        T* live = instance.get();
        return live && !live->gameObject().destroyed() ? live : nullptr;
    }

    static inline eng::Handle<eng::GameObject> m_root;
};
