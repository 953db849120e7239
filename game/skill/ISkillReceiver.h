#pragma once

#include <memory>
#include <vector>

class IBuffable;

namespace eng {
class GameObject;
}

namespace Skill {

class SkillEntity;

// What a cast may land on. Effects that land later keep an eng::Handle of it.
class ISkillReceiver {
public:
    virtual ~ISkillReceiver() = default;
    virtual std::vector<SkillEntity>& SkillEntities() = 0;
    // Where it stands; nullptr once it has left the scene.
    virtual eng::GameObject* SelfThis() const = 0;
    // Its buff side, or nullptr when it cannot carry buffs.
    virtual IBuffable* Buffable() = 0;
    virtual std::weak_ptr<const void> lifeToken() const = 0;
};

}  // namespace Skill
