#include "game/core/FirstLoading.h"

#include "engine/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Label.h"
#include "game/assets/PatchMgr.h"
#include "game/core/GameMgr.h"

void FirstLoading::Start() {
    if (FrameWork::PatchMgr* patch = FrameWork::PatchMgr::Existing()) {
        eng::GameObject* holder = gameObject().Find(kPatchLabelPath);
        patch->PatchLabel = holder ? holder->GetComponent<eng::Label>() : nullptr;
    }
    eng::Engine::Get().scheduler().After(kShowSeconds, [this] {
        due_ = true;
        CloseWhenDone();
    }).AddTo(gameObject());
}

// A start-up that cannot finish keeps its reason on screen: nothing would come after. A patch still
// running keeps its progress there.
void FirstLoading::CloseWhenDone() {
    if (FrameWork::GameMgr::StartupError().empty() && !FrameWork::PatchMgr::Existing())
        gameObject().world().Destroy(&gameObject());
}

void FirstLoading::Update() {
    if (due_) CloseWhenDone();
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
