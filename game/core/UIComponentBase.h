#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/core/ComponentBase.h"

// A component on a UI element. rectTrans and pos throw std::logic_error naming the object when it has
// no UI rectangle.
class UIComponentBase : public ComponentBase {
public:
    eng::Transform& rectTrans() const;

    // The rectangle's anchored position, z always 0; setting ignores z.
    eng::Vec3 pos() const;
    void pos(eng::Vec3 value);

    void setActive(bool active);

private:
    eng::RectData& Rect() const;
};
