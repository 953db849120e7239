#pragma once

#include <optional>
#include <string_view>

namespace eng {

// How the simulated ad network behaves, so every path of the game's ad flow can be played:
// - Fill: ads load and play to the end; a rewarded video pays its reward.
// - NoFill: there is never an ad to show; loads fail.
// - Fail: ads load, but every show fails.
// - CloseEarly: ads play, and the viewer closes them before the end (a rewarded video pays nothing).
enum class AdMode { Fill, NoFill, Fail, CloseEarly };

// "fill", "nofill", "fail", "close-early"; empty for any other text.
std::optional<AdMode> AdModeFromName(std::string_view name);
std::string_view AdModeName(AdMode mode);

}  // namespace eng
