/*
 * Keeps component factories by name: registering a name again replaces its factory, and Create
 * runs the stored one anew on each call.
 */
#include "engine/core/ComponentRegistry.h"

namespace eng {

void ComponentRegistry::Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

}  // namespace eng
