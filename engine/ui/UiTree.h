#pragma once

#include <vector>

namespace eng {

class Canvas;
class CanvasGroup;
class GameObject;
class World;

// The order the UI is drawn and touched in: canvases by sortingOrder (equal orders in hierarchy
// order), each subtree parents first, later siblings on top.
class UiTree {
public:
    // Active top-level canvases, bottom first. A canvas inside another draws as part of it.
    static std::vector<Canvas*> Canvases(const World& world);
    // The product of the alphas of the enabled CanvasGroups on the object.
    static float GroupAlpha(const GameObject& go);
    // False when an enabled CanvasGroup on the object blocks no raycasts.
    static bool BlocksRaycasts(const GameObject& go);
    // Whether the object's own flag and every enabled CanvasGroup above it allow interaction.
    static bool GroupsInteractable(const GameObject& go) { return AllInteractable(GroupsAbove(go)); }
    // The CanvasGroups on the object and on every object above it, nearest first.
    static std::vector<const CanvasGroup*> GroupsAbove(const GameObject& go);
    // Whether every enabled one of them allows interaction.
    static bool AllInteractable(const std::vector<const CanvasGroup*>& groups);
};

}  // namespace eng
