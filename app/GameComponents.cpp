#include "app/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/core/FirstLoading.h"
#include "game/core/GameMgr.h"
#include "game/core/LevelDataManager.h"

namespace brindlewick {

void RegisterGameComponents(eng::ComponentRegistry& registry) {
    registry.Register<FrameWork::GameMgr>("GameMgr");
    registry.Register<FirstLoading>("FirstLoading");
    registry.Register<LevelDataManager>("LevelDataManager");
}

}  // namespace brindlewick
