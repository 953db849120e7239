#include "game/core/FirstLoading.h"

#include "engine/Engine.h"
#include "engine/core/Scheduler.h"

void FirstLoading::Start() {
    eng::World& world = gameObject().world();
    eng::Handle<eng::GameObject> self(&gameObject());
    eng::Engine::Get().scheduler().After(kShowSeconds, [&world, self] {
        if (self) world.Destroy(self.get());
    }).AddTo(gameObject());
}
