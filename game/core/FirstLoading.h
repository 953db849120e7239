#pragma once

#include "engine/core/Component.h"

// The splash over the first frames: it removes its own object 3 seconds after it starts.
class FirstLoading : public eng::Component {
public:
    static constexpr double kShowSeconds = 3;
    void Start() override;
};
