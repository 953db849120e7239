#include "game/skill/SkillAnimationEventDelegate.h"

namespace Skill {

void SkillAnimationEventDelegate::StartPlay(std::string animationName, float timeLength) {
    _name = std::move(animationName);
    _timeLength = timeLength;
    _elapsed = 0;
    _active = true;
}

bool SkillAnimationEventDelegate::Update(float time) {
    if (!_active) return false;
    _elapsed += time;
    if (_timeLength > _elapsed) return true;
    EndPlay();
    // A copy runs: the handler may start the next animation on this very delegate.
    if (Handler handler = _handler) handler(_name);
    return false;
}

void SkillAnimationEventDelegate::EndPlay() {
    _active = false;
    _elapsed = 0;
    _timeLength = 0;
}

void SkillAnimationEventDelegate::Free() {
    EndPlay();
    _handler = nullptr;
}

}  // namespace Skill
