#pragma once

namespace eng {
class ComponentRegistry;
}

namespace brindlewick {

// Registers the game's components that scenes and templates name.
void RegisterGameComponents(eng::ComponentRegistry& registry);

}  // namespace brindlewick
