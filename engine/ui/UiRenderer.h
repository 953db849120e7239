#pragma once

namespace eng {

class Renderer;
class World;

// Draws every active canvas, bottom first, each subtree in hierarchy order (parents before
// children, later siblings on top). Every graphic's alpha is multiplied by the alphas of the
// CanvasGroups above it. Cells of a scroll list that lie wholly outside its viewport are skipped
// (the renderer has no clipping, so a cell half inside draws whole).
class UiRenderer {
public:
    static void Draw(const World& world, Renderer& renderer);
};

}  // namespace eng
