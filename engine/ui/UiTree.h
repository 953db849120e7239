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
    // Active top-level canvases, bottom first. A canvas inside another draws as part of it. The list
    // is kept with the world: it holds until the next call, so a caller must not change the tree
    // while walking it.
    static const std::vector<Canvas*>& Canvases(const World& world);
    // Every canvas from its Awake to its OnDestroy, so that finding them walks no tree.
    static void AddCanvas(Canvas& canvas);
    static void RemoveCanvas(Canvas& canvas);
    // The product of the alphas of the enabled CanvasGroups on the object.
    static float GroupAlpha(const GameObject& go);
    // False when an enabled CanvasGroup on the object blocks no raycasts.
    static bool BlocksRaycasts(const GameObject& go);
    // Whether every enabled CanvasGroup on the object and above it allows interaction.
    static bool GroupsInteractable(const GameObject& go);
    // The CanvasGroups on the object and on every object above it, nearest first. They stay the
    // same until the world's lineageVersion moves: the objects walked are watched from then on.
    static std::vector<const CanvasGroup*> GroupsAbove(const GameObject& go);
    // Whether every enabled one of them allows interaction.
    static bool AllInteractable(const std::vector<const CanvasGroup*>& groups);
};

}  // namespace eng
