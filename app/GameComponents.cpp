#include "app/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/assets/SfxHolder.h"
#include "game/core/FirstLoading.h"
#include "game/core/GameMgr.h"
#include "game/core/LevelDataManager.h"
#include "game/skill/FxHolder.h"
#include "game/ui/screens/UILoading.h"
#include "game/ui/screens/UITipsPanel.h"
#include "game/ui/screens/UIWatchAdsTip.h"

namespace brindlewick {

void RegisterGameComponents(eng::ComponentRegistry& registry) {
    registry.Register<FrameWork::GameMgr>("GameMgr");
    registry.Register<FirstLoading>("FirstLoading");
    registry.Register<LevelDataManager>("LevelDataManager");
    // Effect and sound-emitter templates may carry their holders.
    registry.Register<Skill::FxHolder>("FxHolder");
    registry.Register<SfxHolder>("SfxHolder");
    // Pages: UIMgr creates them by the uiName of their "UISettings" row.
    registry.Register<FrameWork::UILoading>(FrameWork::UILoading::kTypeName);
    registry.Register<FrameWork::UITipsPanel>(FrameWork::UITipsPanel::kTypeName);
    registry.Register<FrameWork::UIWatchAdsTip>(FrameWork::UIWatchAdsTip::kTypeName);
}

}  // namespace brindlewick
