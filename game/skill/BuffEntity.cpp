#include "game/skill/BuffEntity.h"

#include "game/config/ConfigMgr.h"
#include "game/skill/FxHolder.h"

namespace Skill {

BuffEntity::BuffEntity(int32_t buffId)
    : ConfigInfo(FrameWork::ConfigMgr::DicToObject<BuffInfo>(FrameWork::ConfigMgr::Instance().getLine(buffId, TABLE_NAME))) {}

void BuffEntity::OnTrick(IBuffable& holder) {
    if (OnTriggerHandler) OnTriggerHandler(holder);
}

void BuffEntity::OnFinish(IBuffable& holder) {
    // A pooled effect that ran out earlier may be playing for someone else by now.
    FxHolder* fx = fxHolder.get();
    if (fx && fx->fxState == FX_STATE::playing && fx->FollowTarget == holder.SelfThis()) fx->StopFx();
}

}  // namespace Skill
