#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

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

// A parent placement that SetWorldPosition worked out, with what it was worked out from: each
// level from the parent up to its canvas, its rectangle, scale and turn as they stood. While those
// values are bit for bit the same and the levels still hang from one another under that canvas, so
// is the placement. Effects come and go elsewhere in the tree all the time: a change of the tree
// has the chain looked over again, not the placement worked out again.
struct KnownParent {
    static constexpr size_t kLevels = 8;  // deeper chains are worked out every time
    struct Level {
        Handle<GameObject> object;
        const Transform* t = nullptr;
        bool hasRect = false;
        RectData rect;
        uint32_t scaleX = 0, scaleY = 0, turn = 0;  // the bits of the floats

        static uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
        static Level Of(const Transform& t) {
            const RectData* r = t.rect();
            if (!r) return {&t.gameObject(), &t, false, {}, 0, 0, 0};
            const Vec3 s = t.localScale();
            return {&t.gameObject(), &t, true, *r, Bits(s.x), Bits(s.y), Bits(t.localEulerAngles().z)};
        }
        bool Holds() const {
            const RectData* r = t->rect();
            if (!r || !hasRect) return !r && !hasRect;
            const Vec3 s = t->localScale();
            return std::memcmp(r, &rect, sizeof(RectData)) == 0 && Bits(s.x) == scaleX && Bits(s.y) == scaleY &&
                   Bits(t->localEulerAngles().z) == turn;
        }
    };
    static_assert(sizeof(RectData) == 10 * sizeof(float), "compared byte for byte");

    const Transform* parent = nullptr;
    uint64_t layout = 0;  // the layout stamp when the values were last seen to hold
    uint64_t tree = 0;    // the tree stamp when the chain was last seen as it was
    bool known = false;
    size_t depth = 0;
    std::array<Level, kLevels> levels{};
    bool toCanvas = false;      // the chain ends on a canvas rather than a root
    Handle<GameObject> canvas;  // that canvas
    UiPlacement placement;

    bool Holds(const World& w) {
        if (!known) return false;
        if (tree != w.treeVersion()) {
            if (!StillChained()) return false;
            tree = w.treeVersion();
        }
        if (layout == w.layoutVersion()) return true;
        return std::all_of(levels.begin(), levels.begin() + static_cast<std::ptrdiff_t>(depth),
                           [](const Level& l) { return l.Holds(); });
    }
    // What the walk up to the canvas found: the same objects, each the parent of the one below, none
    // of them a canvas, ending on the same canvas (or a root).
    bool StillChained() const {
        const GameObject* end = canvas.get();
        if (toCanvas && (!end || !IsCanvas(end->transform()))) return false;
        for (size_t i = 0; i < depth; ++i) {
            if (!levels[i].object || IsCanvas(*levels[i].t)) return false;
            const Transform* up = i + 1 < depth ? levels[i + 1].t : end ? &end->transform() : nullptr;
            if (levels[i].t->parent() != up) return false;
        }
        return true;
    }
    void Keep(const Transform& p, const World& w) {
        parent = &p;
        tree = w.treeVersion();
        placement = UiLayout::PlacementOf(p);
        depth = 0;
        const Transform* t = &p;
        for (; t && depth < kLevels && !IsCanvas(*t); t = t->parent()) levels[depth++] = Level::Of(*t);
        known = !t || depth < kLevels || IsCanvas(*t);
        toCanvas = t != nullptr;
        canvas = t ? &t->gameObject() : nullptr;
    }
};

// The last few parents moved under: coins flying in a batch move one after another under one
// parent, while a floating drink and a bar move under others in the same frame.
struct KnownParents {
    std::array<KnownParent, 4> kept;
    size_t next = 0;  // the slot a new parent takes

    KnownParent& For(const Transform& p, const World& w) {
        auto it = std::find_if(kept.begin(), kept.end(), [&p](const KnownParent& k) { return k.parent == &p; });
        if (it == kept.end()) {
            it = kept.begin() + static_cast<std::ptrdiff_t>(next);
            next = (next + 1) % kept.size();
        } else if (it->Holds(w)) {
            return *it;
        }
        it->Keep(p, w);
        return *it;
    }
};

}  // namespace

// Most elements stand upright: no call for a turn by nothing.
Vec2 UiPlacement::ToScreen(Vec2 local) const {
    const Vec2 v = Mul(scale, local);
    return origin + (angle == 0 ? v : Rotated(v, angle));
}

bool UiPlacement::Contains(Vec2 screen) const {
    if (scale.x == 0 || scale.y == 0) return false;
    const Vec2 q = ToLocal(screen);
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
    const Transform* p = element.parent();
    KnownParent* entry = p ? &w.Derived<KnownParents>().For(*p, w) : nullptr;
    const UiPlacement screen = entry ? UiPlacement{} : Screen();
    const UiPlacement& parent = entry ? entry->placement : screen;
    const Vec2 local = parent.ToLocal({world.x, world.y});
    const RectData fresh;
    const RectData* kept = std::as_const(element).rect();
    const RectData& r = kept ? *kept : fresh;
    const Anchors a = AnchorPoints(parent, r);
    const Vec2 at = local - LerpV(a.min, a.max, r.pivot);
    // A rectangle that would get the position it has is not handed out, so the layout stands.
    if (!kept || std::bit_cast<uint64_t>(at) != std::bit_cast<uint64_t>(kept->anchoredPosition))
        element.EnsureRect().anchoredPosition = at;
    // Handing out the element's own rectangle leaves its parent's placement as it was.
    if (entry) entry->layout = w.layoutVersion();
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
