#include "engine/ui/UiHitTest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTree.h"

namespace eng {
namespace {

// Points of one walk, a bit each, still looking for what takes them.
using PointSet = uint64_t;
constexpr size_t kPointsPerWalk = 64;
constexpr uint32_t kNoParent = static_cast<uint32_t>(-1);

// An element of a canvas's tree with the components a touch asks about, read once. Whether they are
// enabled, take touches or block them (plain fields) is read at each pick.
struct Node {
    const Transform* t = nullptr;
    uint64_t components = 0;  // the object's componentsVersion when they were read
    uint32_t parent = kNoParent;
    uint32_t end = 0;  // one past its subtree
    bool canvas = false;
    const ScrollList* clip = nullptr;  // a scroll list's cells take touches only inside its viewport
    uint32_t graphics = 0, graphicsEnd = 0;  // its range of TouchList::graphics
    uint32_t groups = 0, groupsEnd = 0;      // and of TouchList::groups
};

// A canvas's tree in walking order (each parent before its children), inactive parts included, as
// they stand until something below the canvas comes, goes or moves (its pathsVersion) or an
// element's components change: a frame moves rectangles, rarely the tree, and damage numbers coming
// and going on their own canvas leave the others' lists be.
struct TouchList {
    Handle<const Canvas> canvas;
    uint64_t paths = 0;
    bool known = false;
    std::vector<Node> nodes;
    std::vector<const Graphic*> graphics;
    std::vector<const CanvasGroup*> groups;
};

struct TouchLists {
    std::vector<TouchList> canvases;
    // Scratch of one pick, by node.
    std::vector<UiPlacement> placements;
    std::vector<PointSet> down;  // the points that go on to the node's children
    struct Taker {
        uint32_t node;
        PointSet reaching;  // the points its scroll lists above let through
    };
    std::vector<Taker> takers;
};

void Add(const Transform& t, uint32_t parent, TouchList& list) {
    const GameObject& go = t.gameObject();
    const auto at = static_cast<uint32_t>(list.nodes.size());
    Node node{&t, go.componentsVersion(), parent};
    node.canvas = go.GetComponent<Canvas>() != nullptr;
    node.clip = go.GetComponent<ScrollList>();
    node.graphics = static_cast<uint32_t>(list.graphics.size());
    go.ForEachComponent<Graphic>([&list](const Graphic& g) { list.graphics.push_back(&g); });
    node.graphicsEnd = static_cast<uint32_t>(list.graphics.size());
    node.groups = static_cast<uint32_t>(list.groups.size());
    go.ForEachComponent<CanvasGroup>([&list](const CanvasGroup& g) { list.groups.push_back(&g); });
    node.groupsEnd = static_cast<uint32_t>(list.groups.size());
    list.nodes.push_back(node);
    for (size_t i = 0; i < t.childCount(); ++i) Add(*t.GetChild(i), at, list);
    list.nodes[at].end = static_cast<uint32_t>(list.nodes.size());
}

void Read(TouchList& list) {
    const Transform& root = list.canvas->transform();
    list.nodes.clear();
    list.graphics.clear();
    list.groups.clear();
    Add(root, kNoParent, list);
    list.paths = root.pathsVersion();
    list.known = true;
}

TouchList& ListOf(TouchLists& lists, const Canvas& canvas) {
    TouchList* list = nullptr;
    for (auto& l : lists.canvases)
        if (l.canvas == &canvas) list = &l;
    if (!list) {
        std::erase_if(lists.canvases, [](const TouchList& l) { return !l.canvas; });
        list = &lists.canvases.emplace_back();
        list->canvas = &canvas;
    }
    if (!list->known || list->paths != canvas.transform().pathsVersion()) Read(*list);
    return *list;
}

bool Takes(const TouchList& list, const Node& node) {
    for (uint32_t i = node.graphics; i < node.graphicsEnd; ++i)
        if (list.graphics[i]->enabled() && list.graphics[i]->raycastTarget) return true;
    return false;
}

bool Blocks(const TouchList& list, const Node& node) {
    for (uint32_t i = node.groups; i < node.groupsEnd; ++i)
        if (list.groups[i]->enabled() && !list.groups[i]->blocksRaycasts) return false;
    return true;
}

// The points of `of` that land inside p.
PointSet Inside(const UiPlacement& p, const Vec2* points, PointSet of) {
    PointSet inside = 0;
    for (PointSet rest = of; rest; rest &= rest - 1)
        if (const int i = std::countr_zero(rest); p.Contains(points[i])) inside |= PointSet{1} << i;
    return inside;
}

// The elements of the list that may take points of `open`, parents first, with their placements
// and the points their scroll lists above let through. False when an element's components changed
// since the list was read.
bool Reach(const TouchList& list, PointSet open, const Vec2* points, TouchLists& scratch) {
    const size_t n = list.nodes.size();
    scratch.placements.resize(n);
    scratch.down.resize(n);
    scratch.takers.clear();
    for (uint32_t i = 0; i < n;) {
        const Node& node = list.nodes[i];
        const GameObject& go = node.t->gameObject();
        if (go.componentsVersion() != node.components) return false;
        if (!go.activeInHierarchy() || !Blocks(list, node)) {
            i = node.end;
            continue;
        }
        const bool takes = Takes(list, node);
        const bool inner = node.end > i + 1;
        // Most leaves are labels and pictures that take no touches: passed over before any geometry.
        if (!takes && !inner) {
            ++i;
            continue;
        }
        const bool top = node.parent == kNoParent;
        const PointSet reaching = top ? open : scratch.down[node.parent];
        const UiPlacement& p = scratch.placements[i] =
            node.canvas ? UiLayout::Screen() : UiLayout::PlaceInside(scratch.placements[node.parent], *node.t);
        scratch.down[i] = node.clip && node.clip->enabled() ? Inside(p, points, reaching) : reaching;
        if (takes) scratch.takers.push_back({i, reaching});
        i = scratch.down[i] ? i + 1 : node.end;
    }
    return true;
}

// At most kPointsPerWalk points. The topmost element is the last one walked: canvases from the
// top, each list from its end.
void PickNow(const World& world, const Vec2* points, size_t n, GameObject** hits) {
    std::fill(hits, hits + n, nullptr);
    PointSet open = n == kPointsPerWalk ? ~PointSet{0} : (PointSet{1} << n) - 1;
    auto& lists = world.Derived<TouchLists>();
    const auto& canvases = UiTree::Canvases(world);
    for (auto it = canvases.rbegin(); open && it != canvases.rend(); ++it) {
        TouchList& list = ListOf(lists, **it);
        if (!Reach(list, open, points, lists)) {
            Read(list);
            Reach(list, open, points, lists);
        }
        for (auto k = lists.takers.rbegin(); open && k != lists.takers.rend(); ++k) {
            const PointSet mine = Inside(lists.placements[k->node], points, k->reaching & open);
            for (PointSet rest = mine; rest; rest &= rest - 1) hits[std::countr_zero(rest)] = &list.nodes[k->node].t->gameObject();
            open &= ~mine;
        }
    }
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

void UiHitTest::Install(Input& input) const {
    input.SetUiPicker([&world = world_](Vec2 p) { return UiHitTest(world).Pick(p); });
}

}  // namespace eng
