#pragma once

#include "engine/core/Component.h"

// The splash over the first frames: it removes its own object 3 seconds after it starts, or once
// patching has ended when that takes longer (its "PatchLabel" shows the download's progress). When
// start-up cannot finish, it stays and shows why on its (hidden until then) "StartupError" label.
class FirstLoading : public eng::Component {
public:
    static constexpr double kShowSeconds = 3;
    static constexpr const char* kErrorPath = "StartupError";
    static constexpr const char* kPatchLabelPath = "PatchLabel";
    void Start() override;
    void Update() override;

private:
    void CloseWhenDone();

    bool shown_ = false;
    bool due_ = false;
};
