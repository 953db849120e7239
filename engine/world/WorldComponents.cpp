/*
 * Registers a factory for each world component, setting the time source, and for emitters the
 * random source, before handing the component over.
 */
#include "engine/world/WorldComponents.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/SpriteRenderer.h"

namespace eng {
namespace {

template <class T>
std::unique_ptr<Component> Timed(const Time& time) {
    auto c = std::make_unique<T>();
    c->SetTime(&time);
    return c;
}

}  // namespace

void RegisterWorldComponents(ComponentRegistry& registry, const Time& time, Random& random) {
    registry.Register<SpriteRenderer>("SpriteRenderer");
    // The factories hold references, so time must stay alive as long as the registry may still
    // create components.
    registry.Register("Camera", [&time] { return Timed<Camera>(time); });
    registry.Register("Animator", [&time] { return Timed<Animator>(time); });
    // Built by hand because SetRandom needs the concrete type, which Timed's result no longer
    // shows.
    registry.Register("ParticleEmitter", [&time, &random] {
        auto emitter = std::make_unique<ParticleEmitter>();
        emitter->SetTime(&time);
        emitter->SetRandom(&random);
        return std::unique_ptr<Component>(std::move(emitter));
    });
}

}  // namespace eng
