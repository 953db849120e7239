#pragma once

#include "game/skill/ISkillReceiver.h"

// Whoever casts skills: the fighters, and the frozen copy of one that a delayed effect keeps.
class ISkillCaster : public Skill::ISkillReceiver {
public:
    virtual void UpdatePassiveSkills(float deltaTime) = 0;
};
