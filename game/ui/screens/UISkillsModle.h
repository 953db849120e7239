#pragma once

#include <cstdint>

#include "game/config/AbilityInfo.h"
#include "game/ui/BaseModel.h"

namespace FrameWork {

// One row of the skills list: an Ability row and whether the player may learn it yet.
class UISkillsModle : public BaseModel {
public:
    UISkillsModle() : BaseModel(typeid(UISkillsModle)) {}

    int32_t Index = 0;  // the row's position in the Ability table
    AbilityInfo abilityInfo;
    bool isCanLearn = false;
    int32_t needStage = 0;  // stages still missing before it can be learnt
};

}  // namespace FrameWork
