#pragma once

namespace eng {
class Transform;
}

// Helpers over UI rectangles; a missing or destroyed transform is left alone.
class UIExtend {
public:
    // Turns the rectangle about z only: the local angles about x and y are kept.
    static void setLocalRotationZ(eng::Transform* rect, float z);
};
