#pragma once

namespace Skill {

// Where an effect is in its life: playing its time, fading out, handed back.
enum class FX_STATE {
    playing = 0,
    stopped = 1,
    recyced = 2,
};

}  // namespace Skill
