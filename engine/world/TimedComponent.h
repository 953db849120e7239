#pragma once

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace eng {

// A component that advances by the game's frame delta. Whoever creates it hands it the time
// source (the registry factories do); without one it stands still and says so once when it wakes.
class TimedComponent : public Component {
public:
    void SetTime(const Time* time) { time_ = time; }
    void Awake() override;

protected:
    // This frame's delta in seconds, 0 without a time source.
    float deltaTime() const { return time_ ? time_->deltaTime() : 0.0f; }
    virtual const char* typeName() const = 0;

private:
    const Time* time_ = nullptr;
};

}  // namespace eng
