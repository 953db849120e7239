#include "engine/ui/UiFinder.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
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

// The elements of one canvas's tree in the order a walk visits them, inactive ones included (whether
// they are active is read at each search). Kept until something below the canvas comes, goes, moves
// or is renamed, or any object is renamed: the bot and scripts ask for several paths between two
// changes, and damage numbers coming and going on their own canvas leave the other canvases' lists be.
struct CanvasElements {
    Handle<const Canvas> canvas;
    uint64_t paths = 0;
    uint64_t names = 0;
    bool known = false;
    std::vector<const Transform*> elements;
    std::vector<uint32_t> keys;  // NameKey of each element's name
    // The elements (by index) whose name has a key, for each key asked for since the list was read:
    // the bot and scripts ask for the same few names again and again.
    struct KeyMatches {
        uint32_t key = 0;
        std::vector<uint32_t> at;
    };
    std::vector<KeyMatches> matches;
    // Each child of the canvas with its range of the lists, the part of them that stays as it was
    // while its pathsVersion stands: coins coming and going under one page leave the others' lists be.
    struct Branch {
        Handle<const GameObject> top;
        uint64_t paths = 0;
        uint32_t begin = 0, end = 0;
    };
    std::vector<Branch> branches;
};

struct Walked {
    std::vector<CanvasElements> canvases;
};

// A name's length and its first and last letters: a scan compares these before the names.
uint32_t NameKey(std::string_view name) {
    if (name.empty()) return 0;
    return static_cast<uint32_t>(name.size()) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(name.front())) << 8 |
           static_cast<unsigned char>(name.back());
}

void Visit(const Transform& t, CanvasElements& into) {
    into.elements.push_back(&t);
    into.keys.push_back(NameKey(t.gameObject().name()));
    for (size_t i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i), into);
}

// The lists of the canvas again, each branch copied from the old lists while it stands (none when
// a name changed anywhere) and walked otherwise.
void ReadAgain(CanvasElements& entry, const Transform& root, bool namesKept) {
    CanvasElements fresh;
    fresh.elements.reserve(entry.elements.size());
    fresh.keys.reserve(entry.keys.size());
    fresh.elements.push_back(&root);
    fresh.keys.push_back(NameKey(root.gameObject().name()));
    for (size_t i = 0; i < root.childCount(); ++i) {
        const Transform& child = *root.GetChild(i);
        const auto kept = std::find_if(entry.branches.begin(), entry.branches.end(), [&](const CanvasElements::Branch& b) {
            return namesKept && b.paths == child.pathsVersion() && b.top == &child.gameObject();
        });
        auto& branch = fresh.branches.emplace_back();
        branch.top = &child.gameObject();
        branch.paths = child.pathsVersion();
        branch.begin = static_cast<uint32_t>(fresh.elements.size());
        if (kept != entry.branches.end()) {
            fresh.elements.insert(fresh.elements.end(), entry.elements.begin() + kept->begin, entry.elements.begin() + kept->end);
            fresh.keys.insert(fresh.keys.end(), entry.keys.begin() + kept->begin, entry.keys.begin() + kept->end);
        } else {
            Visit(child, fresh);
        }
        branch.end = static_cast<uint32_t>(fresh.elements.size());
    }
    entry.elements = std::move(fresh.elements);
    entry.keys = std::move(fresh.keys);
    entry.branches = std::move(fresh.branches);
    entry.matches.clear();
}

CanvasElements& Entry(Walked& walked, const Canvas& canvas) {
    for (auto& entry : walked.canvases)
        if (entry.canvas == &canvas) return entry;
    std::erase_if(walked.canvases, [](const CanvasElements& e) { return !e.canvas; });
    auto& entry = walked.canvases.emplace_back();
    entry.canvas = &canvas;
    return entry;
}

CanvasElements& ElementsOf(const World& world, const Canvas& canvas) {
    CanvasElements& entry = Entry(world.Derived<Walked>(), canvas);
    const Transform& root = canvas.transform();
    if (entry.known && entry.paths == root.pathsVersion() && entry.names == world.nameVersion()) return entry;
    ReadAgain(entry, root, entry.known && entry.names == world.nameVersion());
    entry.paths = root.pathsVersion();
    entry.names = world.nameVersion();
    entry.known = true;
    return entry;
}

const std::vector<uint32_t>& Matching(CanvasElements& order, uint32_t key) {
    for (const auto& m : order.matches)
        if (m.key == key) return m.at;
    auto& m = order.matches.emplace_back();
    m.key = key;
    for (size_t i = 0; i < order.keys.size(); ++i)
        if (order.keys[i] == key) m.at.push_back(static_cast<uint32_t>(i));
    return m.at;
}

bool Matches(const Transform& element, const std::vector<Segment>& segments) {
    return element.gameObject().activeInHierarchy() && EndsWith(element, segments);
}

}  // namespace

GameObject* UiFinder::FindByPathSuffix(const World& world, std::string_view path) {
    auto segments = Split(path);
    if (segments.empty()) return nullptr;
    // A cell reference names the list, not the cell: only a plain last name sorts elements out by key.
    const bool byKey = !segments.back().cellRef;
    const uint32_t key = NameKey(segments.back().name);
    // The last one visited wins, as it is drawn on top: canvases from the top, each from its end.
    const auto& canvases = UiTree::Canvases(world);
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        CanvasElements& order = ElementsOf(world, **canvas);
        if (byKey) {
            const std::vector<uint32_t>& at = Matching(order, key);
            for (size_t i = at.size(); i-- > 0;)
                if (Matches(*order.elements[at[i]], segments)) return &order.elements[at[i]]->gameObject();
            continue;
        }
        for (size_t i = order.elements.size(); i-- > 0;)
            if (Matches(*order.elements[i], segments)) return &order.elements[i]->gameObject();
    }
    return nullptr;
}

}  // namespace eng
