#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace brindlewick {

// The --status object: what a test or tool needs to know about the game at the end of a run.
nlohmann::ordered_json CollectStatus(eng::Engine& engine);

}  // namespace brindlewick
