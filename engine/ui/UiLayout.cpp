#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace eng {
namespace {

constexpr float kW = Renderer::kReferenceWidth;
constexpr float kH = Renderer::kReferenceHeight;

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 LerpV(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

struct Anchors {
    Vec2 min, max;
};

Anchors AnchorPoints(const UiPlacement& parent, const RectData& r) {
    return {parent.min + Mul(parent.size, r.anchorMin), parent.min + Mul(parent.size, r.anchorMax)};
}

bool IsCanvas(const Transform& t) { return t.gameObject().GetComponent<Canvas>() != nullptr; }

// Place for a child known to be no canvas.
UiPlacement PlaceInside(const UiPlacement& parent, const Transform& child) {
    const RectData* r = child.rect();
    if (!r) return parent;
    Anchors a = AnchorPoints(parent, *r);
    Vec2 size = (a.max - a.min) + r->sizeDelta;
    Vec2 pivot = LerpV(a.min, a.max, r->pivot) + r->anchoredPosition;
    Vec3 s = child.localScale();
    return {parent.ToScreen(pivot), Mul(parent.scale, {s.x, s.y}), Mul(r->pivot, size) * -1.0f, size,
            parent.angle + child.localEulerAngles().z};
}

// The parent placement the last SetWorldPosition worked out, while the layout stands as that move
// left it: coins flying in a batch are moved one after another under one parent, and a move of a
// child leaves its parent where it is.
struct LastParent {
    const Transform* parent = nullptr;
    uint64_t layout = 0;
    bool known = false;
    UiPlacement placement;
};

}  // namespace

// Most elements stand upright: no call for a turn by nothing.
Vec2 UiPlacement::ToScreen(Vec2 local) const {
    const Vec2 v = Mul(scale, local);
    return origin + (angle == 0 ? v : Rotated(v, angle));
}

Vec2 UiPlacement::ToLocal(Vec2 screen) const {
    const Vec2 v = Rotated(screen - origin, -angle);
    auto undo = [](float d, float s) { return s == 0 ? d : d / s; };
    return {undo(v.x, scale.x), undo(v.y, scale.y)};
}

bool UiPlacement::Contains(Vec2 screen) const {
    if (scale.x == 0 || scale.y == 0) return false;
    // Most elements stand upright: the same local point without the turn's call.
    const Vec2 q = angle == 0 ? Vec2{(screen.x - origin.x) / scale.x, (screen.y - origin.y) / scale.y} : ToLocal(screen);
    return q.x >= min.x && q.x <= min.x + size.x && q.y >= min.y && q.y <= min.y + size.y;
}

UiPlacement UiLayout::Screen() { return {{kW / 2, kH / 2}, {1, 1}, {-kW / 2, -kH / 2}, {kW, kH}}; }

UiPlacement UiLayout::Place(const UiPlacement& parent, const Transform& child) {
    return IsCanvas(child) ? Screen() : PlaceInside(parent, child);
}

UiPlacement UiLayout::ParentPlacement(const Transform& element) {
    return element.parent() ? PlacementOf(*element.parent()) : Screen();
}

// Each level is asked once whether it is a canvas, on the way up; the placements are then worked
// out on the way down without a call per level.
UiPlacement UiLayout::PlacementOf(const Transform& element) {
    std::array<const Transform*, 16> chain;
    size_t n = 0;
    const Transform* t = &element;
    for (; t && n < chain.size() && !IsCanvas(*t); t = t->parent()) chain[n++] = t;
    UiPlacement p = t && n == chain.size() ? PlacementOf(*t) : Screen();  // deeper than the chain holds
    while (n > 0) p = PlaceInside(p, *chain[--n]);
    return p;
}

RectF UiLayout::ToDrawRect(const UiPlacement& p) {
    Vec2 a = p.origin + Mul(p.scale, p.min), b = p.origin + Mul(p.scale, p.min + p.size);
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
    return {x0, kH - (y0 + h), w, h};
}

Vec2 UiLayout::DrawPivot(const UiPlacement& p) { return {p.origin.x, kH - p.origin.y}; }

Vec2 UiLayout::ScreenCenter(const Transform& element) {
    UiPlacement p = PlacementOf(element);
    return p.ToScreen(p.min + p.size * 0.5f);
}

Vec3 UiLayout::WorldPosition(const Transform& element) {
    Vec2 o = PlacementOf(element).origin;
    return {o.x, o.y, 0};
}

void UiLayout::SetWorldPosition(Transform& element, Vec3 world) {
    const World& w = element.gameObject().world();
    auto& last = w.Derived<LastParent>();
    const bool same = last.known && element.parent() && last.parent == element.parent() && last.layout == w.layoutVersion();
    RectData& r = element.EnsureRect();
    const UiPlacement parent = same ? last.placement : ParentPlacement(element);
    last = {element.parent(), w.layoutVersion(), true, parent};
    Vec2 local = parent.ToLocal({world.x, world.y});
    Anchors a = AnchorPoints(parent, r);
    r.anchoredPosition = local - LerpV(a.min, a.max, r.pivot);
}

std::array<Vec3, 4> UiLayout::WorldCorners(const Transform& element) {
    UiPlacement p = PlacementOf(element);
    auto at = [&](float fx, float fy) {
        Vec2 s = p.ToScreen(p.min + Mul(p.size, {fx, fy}));
        return Vec3{s.x, s.y, 0};
    };
    return {at(0, 0), at(0, 1), at(1, 1), at(1, 0)};
}

void UiLayout::SetSize(Transform& element, Vec2 size) {
    RectData& r = element.EnsureRect();
    UiPlacement parent = ParentPlacement(element);
    r.sizeDelta = size - Mul(parent.size, r.anchorMax - r.anchorMin);
}

}  // namespace eng
