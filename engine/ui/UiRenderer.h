#pragma once

namespace eng {

class Renderer;
class World;

// Draws every active canvas, bottom first, each subtree in hierarchy order (parents before
// children, later siblings on top). Every graphic follows its element's accumulated scale (text
// included), its turn about its pivot, and the alphas of the CanvasGroups above it; an element
// shrunk to nothing draws nothing, children included. A scroll list's cells are cut to its viewport
// (upright, and inside the viewports of the lists around it).
class UiRenderer {
public:
    static void Draw(const World& world, Renderer& renderer);
};

}  // namespace eng
