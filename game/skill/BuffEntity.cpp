#include "game/skill/BuffEntity.h"

#include <stdexcept>
#include <string>

#include "game/skill/ConfigRecordOf.h"
#include "game/skill/FxHolder.h"

namespace Skill {

namespace {

std::shared_ptr<const BuffInfo> RowOf(int32_t buffId) {
    if (std::shared_ptr<const BuffInfo> row = SharedConfigRecordOf<BuffInfo>(BuffEntity::TABLE_NAME, buffId)) return row;
    throw std::invalid_argument(std::string(BuffEntity::TABLE_NAME) + " has no row " + std::to_string(buffId));
}

}  // namespace

BuffEntity::BuffEntity(int32_t buffId) : ConfigInfo(RowOf(buffId)) {}

void BuffEntity::OnFinish(IBuffable& holder) {
    // A pooled effect that ran out earlier may be playing for someone else by now.
    FxHolder* fx = fxHolder.get();
    if (fx && fx->fxState == FX_STATE::playing && fx->FollowTarget == holder.SelfThis()) fx->StopFx();
}

}  // namespace Skill
