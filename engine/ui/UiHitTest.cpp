#include "engine/ui/UiHitTest.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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
constexpr uint32_t kNone = static_cast<uint32_t>(-1);

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// One element of a canvas's tree as a pick last read it. Which facts were read depends on how far
// the pick got: an inactive element stops it, so does a leaf that takes no touches or an element
// under a group that blocks raycasts; only the others are placed and have their children read.
struct Node {
    GameObject* go = nullptr;
    uint32_t parent = kNone;
    uint32_t clip = kNone;  // the nearest scroll list above, whose viewport bounds its touches
    uint32_t graphics = 0, graphicsEnd = 0;  // its range of TouchTree::graphics
    uint32_t groups = 0, groupsEnd = 0;      // and of TouchTree::groups
    uint64_t components = 0;                 // its object's componentsVersion
    const ScrollList* list = nullptr;
    bool active = false;
    bool takes = false;
    bool blocks = false;
    bool clips = false;
    bool hasRect = false;
    RectData rect;
    uint32_t scaleX = 0, scaleY = 0, turn = 0;
    UiPlacement placement;
};

// What decides the picks on one canvas: its elements as read, and those that take touches in walk
// order. It is kept across frames: the tree below the canvas is read again only when something
// comes, goes or moves among the elements (the canvas's pathsVersion) or a fact read of an element
// no longer holds; an element that only moved has it and its children placed again. So a floating
// button or a tween elsewhere on the canvas leaves the rest as it was.
struct TouchTree {
    Handle<const Canvas> canvas;
    uint64_t paths = 0;
    bool known = false;
    std::vector<Node> nodes;
    std::vector<const Graphic*> graphics;
    std::vector<const CanvasGroup*> groups;
    std::vector<uint32_t> takers;  // nodes that take touches, in walk order (the last one on top)
};

struct TouchTrees {
    std::vector<TouchTree> canvases;
    std::vector<bool> moved;  // scratch of a check, by node
};

bool Takes(const TouchTree& tree, const Node& n) {
    for (uint32_t i = n.graphics; i < n.graphicsEnd; ++i)
        if (tree.graphics[i]->enabled() && tree.graphics[i]->raycastTarget) return true;
    return false;
}

bool Blocks(const TouchTree& tree, const Node& n) {
    for (uint32_t i = n.groups; i < n.groupsEnd; ++i)
        if (tree.groups[i]->enabled() && !tree.groups[i]->blocksRaycasts) return false;
    return true;
}

void ReadGeometry(const Transform& t, Node& n) {
    const RectData* r = t.rect();
    n.hasRect = r != nullptr;
    if (r) n.rect = *r;
    n.scaleX = Bits(t.localScale().x);
    n.scaleY = Bits(t.localScale().y);
    n.turn = Bits(t.localEulerAngles().z);
}

bool SameGeometry(const Transform& t, const Node& n) {
    static_assert(sizeof(RectData) == 10 * sizeof(float), "compared byte for byte");
    const RectData* r = t.rect();
    if ((r != nullptr) != n.hasRect || (r && std::memcmp(r, &n.rect, sizeof(RectData)) != 0)) return false;
    return Bits(t.localScale().x) == n.scaleX && Bits(t.localScale().y) == n.scaleY && Bits(t.localEulerAngles().z) == n.turn;
}

void Read(const Transform& t, uint32_t parent, uint32_t clip, TouchTree& tree) {
    GameObject& go = t.gameObject();
    const auto at = static_cast<uint32_t>(tree.nodes.size());
    tree.nodes.emplace_back();
    Node n;
    n.go = &go;
    n.parent = parent;
    n.clip = clip;
    n.active = go.activeInHierarchy();
    auto keep = [&] { tree.nodes[at] = n; };
    if (!n.active) return keep();
    n.components = go.componentsVersion();
    n.graphics = static_cast<uint32_t>(tree.graphics.size());
    go.ForEachComponent<Graphic>([&tree](const Graphic& g) { tree.graphics.push_back(&g); });
    n.graphicsEnd = static_cast<uint32_t>(tree.graphics.size());
    n.takes = Takes(tree, n);
    // Most leaves are labels and pictures that take no touches: they are passed over before any
    // geometry is read.
    if (t.childCount() == 0 && !n.takes) return keep();
    n.groups = static_cast<uint32_t>(tree.groups.size());
    go.ForEachComponent<CanvasGroup>([&tree](const CanvasGroup& g) { tree.groups.push_back(&g); });
    n.groupsEnd = static_cast<uint32_t>(tree.groups.size());
    n.blocks = Blocks(tree, n);
    if (!n.blocks) return keep();
    ReadGeometry(t, n);
    n.placement = UiLayout::Place(parent == kNone ? UiLayout::Screen() : tree.nodes[parent].placement, t);
    n.list = go.GetComponent<ScrollList>();
    n.clips = n.list && n.list->enabled();
    keep();
    if (n.takes) tree.takers.push_back(at);
    for (size_t i = 0; i < t.childCount(); ++i) Read(*t.GetChild(i), at, n.clips ? at : clip, tree);
}

void ReadAll(TouchTree& tree) {
    const Transform& root = tree.canvas->transform();
    tree.nodes.clear();
    tree.graphics.clear();
    tree.groups.clear();
    tree.takers.clear();
    Read(root, kNone, kNone, tree);
    tree.paths = root.pathsVersion();
    tree.known = true;
}

// Whether every fact read still holds, placing again the elements that moved (and what they hold).
// The objects are still there, as the tree below the canvas is as it was; their components are read
// only while they are the same ones.
bool StillHolds(TouchTree& tree, std::vector<bool>& moved) {
    moved.assign(tree.nodes.size(), false);
    for (size_t i = 0; i < tree.nodes.size(); ++i) {
        Node& n = tree.nodes[i];
        if (n.go->activeInHierarchy() != n.active) return false;
        if (!n.active) continue;
        if (n.go->componentsVersion() != n.components || Takes(tree, n) != n.takes) return false;
        const Transform& t = n.go->transform();
        if (t.childCount() == 0 && !n.takes) continue;
        if (Blocks(tree, n) != n.blocks) return false;
        if (!n.blocks) continue;
        if ((n.list && n.list->enabled()) != n.clips) return false;
        const bool parentMoved = n.parent != kNone && moved[n.parent];
        if (!parentMoved && SameGeometry(t, n)) continue;
        ReadGeometry(t, n);
        n.placement = UiLayout::Place(n.parent == kNone ? UiLayout::Screen() : tree.nodes[n.parent].placement, t);
        moved[i] = true;
    }
    return true;
}

TouchTree& TreeOf(TouchTrees& trees, const Canvas& canvas) {
    TouchTree* tree = nullptr;
    for (auto& t : trees.canvases)
        if (t.canvas == &canvas) tree = &t;
    if (!tree) {
        std::erase_if(trees.canvases, [](const TouchTree& t) { return !t.canvas; });
        tree = &trees.canvases.emplace_back();
        tree->canvas = &canvas;
    }
    if (!tree->known || tree->paths != canvas.transform().pathsVersion() || !StillHolds(*tree, trees.moved)) ReadAll(*tree);
    return *tree;
}

// The points of `of` that land inside p.
PointSet Inside(const UiPlacement& p, const Vec2* points, PointSet of) {
    PointSet inside = 0;
    for (PointSet rest = of; rest; rest &= rest - 1)
        if (const int i = std::countr_zero(rest); p.Contains(points[i])) inside |= PointSet{1} << i;
    return inside;
}

// The canvas takes the points of `open` that land on it, each on its topmost taker there (the last
// in walk order whose rectangle and scroll list viewports hold it), which goes to hits. Returns the
// points taken.
PointSet Hit(const TouchTree& tree, const Vec2* points, PointSet open, GameObject** hits) {
    PointSet taken = 0;
    for (size_t k = tree.takers.size(); open && k-- > 0;) {
        const Node& n = tree.nodes[tree.takers[k]];
        PointSet mine = Inside(n.placement, points, open);
        for (uint32_t c = n.clip; mine && c != kNone; c = tree.nodes[c].clip) mine = Inside(tree.nodes[c].placement, points, mine);
        for (PointSet rest = mine; rest; rest &= rest - 1) hits[std::countr_zero(rest)] = n.go;
        open &= ~mine;
        taken |= mine;
    }
    return taken;
}

// At most kPointsPerWalk points.
void PickNow(const World& world, const Vec2* points, size_t n, GameObject** hits) {
    std::fill(hits, hits + n, nullptr);
    PointSet open = n == kPointsPerWalk ? ~PointSet{0} : (PointSet{1} << n) - 1;
    auto& trees = world.Derived<TouchTrees>();
    const auto& canvases = UiTree::Canvases(world);
    for (auto it = canvases.rbegin(); open && it != canvases.rend(); ++it)
        open &= ~Hit(TreeOf(trees, **it), points, open, hits);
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
