#pragma once

#include <functional>
#include <string>

namespace Skill {

// A one-shot timer that calls back with an animation's name once that animation's time has run.
class SkillAnimationEventDelegate {
public:
    using Handler = std::function<void(const std::string&)>;

    void SetAnimationEventDelegate(Handler handler) { _handler = std::move(handler); }
    void StartPlay(std::string animationName, float timeLength);
    // Adds the time; false once it is inactive (also on the update that calls back).
    bool Update(float time);
    void EndPlay();
    // EndPlay, and the callback is dropped.
    void Free();

    const std::string& name() const { return _name; }
    bool active() const { return _active; }

private:
    Handler _handler;
    std::string _name;
    float _timeLength = 0;
    float _elapsed = 0;
    bool _active = false;
};

}  // namespace Skill
