/*
 * Walks the active elements under each canvas depth first and hands their graphics to the
 * renderer. Placement, alpha and the cell flag go down as arguments, so siblings do not affect one
 * another. The clip is shared state instead, held both in the walk and in the renderer, and each
 * scroll list must put it back once its cells are drawn.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace eng {
namespace {

// Strict comparisons: rectangles that merely share an edge do not overlap, so a cell starting
// exactly where the viewport ends is skipped.
bool Overlaps(RectF a, RectF b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// Spans 0..100 and 80..200 give start 80, width 20. Rectangles that lie apart get a width or
// height of 0, not a negative one.
RectF Intersect(RectF a, RectF b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walk {
    Renderer& renderer;
    std::optional<RectF> clip;  // the viewport of the scroll lists drawn into

    // cell: the element is a scroll list's cell, skipped when it lies wholly outside the viewport.
    void Element(const Transform& t, const UiPlacement& parent, float alpha, bool cell) {
        const GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) return;
        UiPlacement p = UiLayout::Place(parent, t);
        if (p.scale.x == 0 || p.scale.y == 0) return;  // shrunk away, and its children with it
        RectF rect = UiLayout::ToDrawRect(p);
        if (cell && clip && !Overlaps(rect, *clip)) return;
        // Alphas multiply on the way down: 0.5 under 0.5 draws at 0.25. At zero the whole subtree
        // is left out.
        alpha *= UiTree::GroupAlpha(go);
        if (alpha <= 0) return;
        // Drawn before the clip narrows, so a list's own graphics are cut only by the lists around
        // it.
        Graphics(go, p, rect, alpha);
        auto* list = go.GetComponent<ScrollList>();
        if (!list || !list->enabled()) return Children(t, p, alpha, false);
        const std::optional<RectF> outer = clip;
        clip = outer ? Intersect(*outer, rect) : rect;
        if (!clip->Empty()) {
            // The renderer's clip changes only when something of the viewport is left, and goes
            // back to outer before the next sibling draws.
            renderer.SetClip(clip);
            Children(t, p, alpha, true);
            renderer.SetClip(outer);
        }
        clip = outer;
    }

    void Children(const Transform& t, const UiPlacement& p, float alpha, bool cells) {
        for (size_t i = 0; i < t.childCount(); ++i) Element(*t.GetChild(i), p, alpha, cells);
    }

    void Graphics(const GameObject& go, const UiPlacement& p, RectF rect, float alpha) {
        const GraphicDraw at{rect, {std::abs(p.scale.x), std::abs(p.scale.y)}, alpha};
        const bool turned = p.angle != 0;
        // Layout angles run counter-clockwise with y up; drawing coordinates have y down, hence
        // the minus sign.
        if (turned) renderer.SetTurn({-p.angle, UiLayout::DrawPivot(p)});
        go.ForEachComponent<Graphic>([&](Graphic& g) {
            if (g.enabled()) g.Draw(renderer, at);
        });
        // p.angle already includes the ancestors' turns, so the turn is cleared here rather than
        // left on for the children.
        if (turned) renderer.SetTurn({});
    }
};

}  // namespace

void UiRenderer::Draw(const World& world, Renderer& renderer) {
    Walk walk{renderer, std::nullopt};
    for (Canvas* canvas : UiTree::Canvases(world)) walk.Element(canvas->transform(), UiLayout::Screen(), 1, false);
}

}  // namespace eng
