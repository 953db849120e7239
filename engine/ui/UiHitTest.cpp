#include "engine/ui/UiHitTest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace eng {
namespace {

// A scroll list's cells take touches only inside its viewport.
bool ClipsChildren(const GameObject& go) {
    const auto* list = go.GetComponent<ScrollList>();
    return list && list->enabled();
}

// The count of an object's touch takers runs from OnEnable to OnDisable; a graphic whose
// destruction is asked for stops taking touches at once.
bool TakesTouches(const GameObject& go) {
    if (!go.takesTouchesHere()) return false;
    bool takes = false;
    go.ForEachComponent<Graphic>([&takes](const Graphic& g) { takes |= g.enabled() && g.raycastTarget(); });
    return takes;
}

// Points of one walk, a bit each, still looking for what takes them.
using PointSet = uint64_t;
constexpr size_t kPointsPerWalk = 64;

// The points of `of` that land inside p.
PointSet Inside(const UiPlacement& p, const Vec2* points, PointSet of) {
    PointSet inside = 0;
    for (PointSet rest = of; rest; rest &= rest - 1)
        if (const int i = std::countr_zero(rest); p.Contains(points[i])) inside |= PointSet{1} << i;
    return inside;
}

// Most elements are labels and pictures that take no touches, and so are whole panels of them:
// they are passed over before any geometry is worked out.
bool MayTake(const Transform& t) {
    const GameObject& go = t.gameObject();
    return go.activeInHierarchy() && go.touchTakersBelow() > 0;
}

// t's subtree, which MayTake, takes the points of `open` that land on it, each on its topmost
// element there, which goes to hits. Returns the points taken.
PointSet Hit(const Transform& t, const UiPlacement& parent, const Vec2* points, PointSet open, GameObject** hits) {
    GameObject& go = t.gameObject();
    const size_t children = t.childCount();
    const bool takes = TakesTouches(go);
    if (children == 0 && !takes) return 0;
    if (!UiTree::BlocksRaycasts(go)) return 0;
    const UiPlacement p = UiLayout::Place(parent, t);
    PointSet taken = 0;
    // Most inner elements only pass the points on: their own rectangle matters only when they clip
    // their children or take what the children leave.
    if (children > 0) {
        PointSet down = ClipsChildren(go) ? Inside(p, points, open) : open;
        for (size_t i = children; down && i-- > 0;) {
            const Transform& child = *t.GetChild(i);
            if (!MayTake(child)) continue;
            const PointSet below = Hit(child, p, points, down, hits);
            taken |= below;
            down &= ~below;
        }
    }
    if (!takes) return taken;
    const PointSet mine = Inside(p, points, open & ~taken);
    for (PointSet rest = mine; rest; rest &= rest - 1) hits[std::countr_zero(rest)] = &go;
    return taken | mine;
}

// At most kPointsPerWalk points.
void PickNow(const World& world, const Vec2* points, size_t n, GameObject** hits) {
    std::fill(hits, hits + n, nullptr);
    PointSet open = n == kPointsPerWalk ? ~PointSet{0} : (PointSet{1} << n) - 1;
    const auto& canvases = UiTree::Canvases(world);
    for (auto it = canvases.rbegin(); open && it != canvases.rend(); ++it)
        if (MayTake((*it)->transform())) open &= ~Hit((*it)->transform(), UiLayout::Screen(), points, open, hits);
}

// The answers of this frame by point, shared by everyone who asks; a change of the tree or the
// layout (and the end of the frame) drops them.
struct RecentPicks {
    uint64_t layout = 0;
    bool known = false;
    std::vector<std::pair<Vec2, GameObject*>> answers;

    const std::pair<Vec2, GameObject*>* Find(Vec2 position) const {
        for (const auto& answer : answers)
            if (answer.first.x == position.x && answer.first.y == position.y) return &answer;
        return nullptr;
    }
};

}  // namespace

GameObject* UiHitTest::Pick(Vec2 position) const {
    GameObject* hit = nullptr;
    Pick({&position, 1}, {&hit, 1});
    return hit;
}

void UiHitTest::Pick(std::span<const Vec2> points, std::span<GameObject*> hits) const {
    auto& recent = world_.Derived<RecentPicks>();
    if (!recent.known || recent.layout != world_.layoutVersion()) {
        recent.answers.clear();
        recent.layout = world_.layoutVersion();
        recent.known = true;
    }
    // The points not answered yet, a walk's worth at a time.
    std::array<Vec2, kPointsPerWalk> asked;
    std::array<size_t, kPointsPerWalk> askedFor;
    std::array<GameObject*, kPointsPerWalk> found;
    size_t n = 0;
    auto walk = [&] {
        PickNow(world_, asked.data(), n, found.data());
        for (size_t k = 0; k < n; ++k) {
            hits[askedFor[k]] = found[k];
            if (!recent.Find(asked[k])) recent.answers.emplace_back(asked[k], found[k]);
        }
        n = 0;
    };
    for (size_t i = 0; i < points.size(); ++i) {
        if (const auto* answer = recent.Find(points[i])) {
            hits[i] = answer->second;
            continue;
        }
        asked[n] = points[i];
        askedFor[n++] = i;
        if (n == kPointsPerWalk) walk();
    }
    if (n > 0) walk();
}

GameObject* UiHitTest::PickFor(const Input* input, const Touch& touch) const {
    return input && input->hasUiPicker() ? input->UiElementUnder(touch) : Pick(touch.position);
}

void UiHitTest::Install(Input& input) const {
    input.SetUiPicker([&world = world_](Vec2 p) { return UiHitTest(world).Pick(p); });
}

}  // namespace eng
