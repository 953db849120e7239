#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/skill/ISkillCaster.h"

namespace Skill {

// The caster an effect keeps: a fighter by handle (empty once it is gone), or a frozen copy of one
// that the effect owns.
class CasterRef {
public:
    CasterRef() = default;
    CasterRef(ISkillCaster* fighter) : handle_(fighter) {}
    CasterRef(std::shared_ptr<ISkillCaster> copy) : owned_(std::move(copy)) {}

    ISkillCaster* get() const { return owned_ ? owned_.get() : handle_.get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    eng::Handle<ISkillCaster> handle_;
    std::shared_ptr<ISkillCaster> owned_;
};

using ReceiverList = std::vector<eng::Handle<ISkillReceiver>>;

}  // namespace Skill
