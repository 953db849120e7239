#pragma once

namespace eng {
class Transform;
}

// UI helpers the screens share; a missing or destroyed transform is left alone.
class FuncUtil {
public:
    // No graphic in the subtree takes touches any more, inactive parts included (they may be shown
    // later).
    static void DisableRaycastTarget(eng::Transform* trans);
    // The page's rectangle fills its parent exactly.
    static void StretchOutLine(eng::Transform* page);
};
