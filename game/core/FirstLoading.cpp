#include "game/core/FirstLoading.h"

#include "engine/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Label.h"
#include "game/core/GameMgr.h"

void FirstLoading::Start() {
    eng::World& world = gameObject().world();
    eng::Handle<eng::GameObject> self(&gameObject());
    eng::Engine::Get().scheduler().After(kShowSeconds, [&world, self] {
        // A start-up that cannot finish keeps its reason on screen: nothing would come after.
        if (self && FrameWork::GameMgr::StartupError().empty()) world.Destroy(self.get());
    }).AddTo(gameObject());
}

void FirstLoading::Update() {
    if (shown_) return;
    const std::string error = FrameWork::GameMgr::StartupError();
    if (error.empty()) return;
    shown_ = true;
    eng::GameObject* holder = gameObject().Find(kErrorPath);
    eng::Label* label = holder ? holder->GetComponent<eng::Label>() : nullptr;
    if (!label) return;  // the log and the launcher still say it
    label->text = "The game cannot start:\n" + error;
    holder->SetActive(true);
}
