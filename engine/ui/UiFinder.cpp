#include "engine/ui/UiFinder.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiTree.h"

namespace eng {
namespace {

// One step of a path: a plain name, or "List#3", the cell of scroll list List that shows item 3.
struct Segment {
    std::string_view name;
    int item = 0;
    bool cellRef = false;
};

std::vector<Segment> Split(std::string_view path) {
    std::vector<Segment> out;
    while (!path.empty()) {
        size_t slash = path.find('/');
        if (slash != 0) {
            Segment s{path.substr(0, slash)};
            size_t hash = s.name.rfind('#');
            std::string_view digits = hash == std::string_view::npos ? std::string_view{} : s.name.substr(hash + 1);
            auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), s.item);
            s.cellRef = !digits.empty() && ec == std::errc() && ptr == digits.data() + digits.size();
            if (s.cellRef) s.name = s.name.substr(0, hash);
            out.push_back(s);
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return out;
}

// How many levels up from t the segment covers, 0 when it does not match: a plain name covers t, a
// cell reference covers the cell and the list itself.
int Levels(const Transform& t, const Segment& segment) {
    if (!segment.cellRef) return t.gameObject().name() == segment.name ? 1 : 0;
    const Transform* list = t.parent();
    if (!list || list->gameObject().name() != segment.name) return 0;
    auto* scroll = list->gameObject().GetComponent<ScrollList>();
    return scroll && scroll->CellForItem(segment.item) == &t.gameObject() ? 2 : 0;
}

bool EndsWith(const Transform& element, const std::vector<Segment>& segments) {
    const Transform* t = &element;
    for (size_t i = segments.size(); i-- > 0;) {
        int levels = t ? Levels(*t, segments[i]) : 0;
        if (levels == 0) return false;
        for (; levels > 0 && t; --levels) t = t->parent();
    }
    return true;
}

// The active elements under the canvases in the order a walk visits them (canvases by sorting order,
// each tree depth first), kept until the tree changes, an object is renamed or a canvas changes its
// order: the bot and scripts ask for several paths between two changes, and one walk serves them all.
struct VisitOrder {
    uint64_t tree = 0;
    uint64_t names = 0;
    bool known = false;
    std::vector<std::pair<const Canvas*, int>> canvases;  // with the sorting order they were walked in
    std::vector<const Transform*> elements;
    std::vector<uint32_t> keys;  // NameKey of each element's name
};

// A name's length and its first and last letters: a scan compares these before the names.
uint32_t NameKey(std::string_view name) {
    if (name.empty()) return 0;
    return static_cast<uint32_t>(name.size()) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(name.front())) << 8 |
           static_cast<unsigned char>(name.back());
}

void Visit(const Transform& t, VisitOrder& order) {
    if (!t.gameObject().activeInHierarchy()) return;
    order.elements.push_back(&t);
    order.keys.push_back(NameKey(t.gameObject().name()));
    for (size_t i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i), order);
}

bool Current(const VisitOrder& order, const World& world) {
    if (!order.known || order.tree != world.treeVersion() || order.names != world.nameVersion()) return false;
    for (const auto& [canvas, sortingOrder] : order.canvases)
        if (canvas->sortingOrder != sortingOrder) return false;
    return true;
}

const VisitOrder& Elements(const World& world) {
    auto& order = world.Derived<VisitOrder>();
    if (Current(order, world)) return order;
    order.canvases.clear();
    order.elements.clear();
    order.keys.clear();
    for (const Canvas* canvas : UiTree::Canvases(world)) {
        order.canvases.emplace_back(canvas, canvas->sortingOrder);
        Visit(canvas->transform(), order);
    }
    order.tree = world.treeVersion();
    order.names = world.nameVersion();
    order.known = true;
    return order;
}

}  // namespace

GameObject* UiFinder::FindByPathSuffix(const World& world, std::string_view path) {
    auto segments = Split(path);
    if (segments.empty()) return nullptr;
    const VisitOrder& order = Elements(world);
    // A cell reference names the list, not the cell: only a plain last name sorts elements out by key.
    const bool byKey = !segments.back().cellRef;
    const uint32_t key = NameKey(segments.back().name);
    // The last one visited wins, as it is drawn on top.
    for (size_t i = order.elements.size(); i-- > 0;) {
        if (byKey && order.keys[i] != key) continue;
        if (EndsWith(*order.elements[i], segments)) return &order.elements[i]->gameObject();
    }
    return nullptr;
}

}  // namespace eng
