/*
 * Builds a skill from its table row, looked up by number or by text id; the cool-down starts at
 * zero, so a new skill is ready.
 */
#include "game/skill/SkillEntity.h"

#include "game/config/ConfigMgr.h"

namespace Skill {

SkillEntity::SkillEntity(int32_t id)
    : ConfigInfo(FrameWork::ConfigMgr::DicToObject<SkillInfo>(FrameWork::ConfigMgr::Instance().getLine(id, TABLE_NAME))) {}

SkillEntity::SkillEntity(const std::string& id)
    : ConfigInfo(FrameWork::ConfigMgr::DicToObject<SkillInfo>(FrameWork::ConfigMgr::Instance().getLine(id, TABLE_NAME))) {}

}  // namespace Skill
