#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/world/WorldComponents.h"

// A bare world with the engine's own components, its clock and a seeded random: what the benches
// of the battle scene and its effects build on.
struct BenchWorld {
    BenchWorld() { eng::RegisterWorldComponents(registry, time, random); }

    // A component of the registered type named typeName, which is T, added to go.
    template <class T>
    T* Add(eng::GameObject& go, const char* typeName) {
        return static_cast<T*>(go.AddComponent(registry.Create(typeName)));
    }

    eng::Time time;
    eng::Random random{1};
    eng::ComponentRegistry registry;
    eng::World world{registry};
};
