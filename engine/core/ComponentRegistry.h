#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/StringHash.h"

namespace eng {

// Maps the component type names that templates and scenes use to factories.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    void Register(std::string name, Factory factory);
    // nullptr when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const;

private:
    StringMap<Factory> factories_;
};

}  // namespace eng
