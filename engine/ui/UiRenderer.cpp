#include "engine/ui/UiRenderer.h"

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

bool Overlaps(RectF a, RectF b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

struct Walk {
    Renderer& renderer;

    void Element(const Transform& t, const UiPlacement& parent, float alpha, const std::optional<RectF>& viewport) {
        const GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) return;
        UiPlacement p = UiLayout::Place(parent, t);
        RectF rect = UiLayout::ToDrawRect(p);
        if (viewport && !Overlaps(rect, *viewport)) return;
        alpha *= UiTree::GroupAlpha(go);
        if (alpha <= 0) return;
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->enabled()) g->Draw(renderer, rect, alpha);
        std::optional<RectF> cellsViewport;
        if (auto* list = go.GetComponent<ScrollList>(); list && list->enabled()) cellsViewport = rect;
        for (size_t i = 0; i < t.childCount(); ++i) Element(*t.GetChild(i), p, alpha, cellsViewport);
    }
};

}  // namespace

void UiRenderer::Draw(const World& world, Renderer& renderer) {
    Walk walk{renderer};
    for (Canvas* canvas : UiTree::Canvases(world)) walk.Element(canvas->transform(), UiLayout::Screen(), 1, std::nullopt);
}

}  // namespace eng
