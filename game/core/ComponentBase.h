#pragma once

#include "engine/core/Component.h"

// Common surface of the game's components. The lifecycle hooks are the engine's and do nothing here.
class ComponentBase : public eng::Component {
public:
    // Whether the component's scene object is active by itself (its parents do not count).
    virtual bool visible() const;
    virtual void visible(bool value);

    // Object pools call it each time they hand the object out.
    virtual void OnSpawn() {}
};
