#include "engine/ui/UiFinder.h"

#include <charconv>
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

void Search(const Transform& t, const std::vector<Segment>& segments, GameObject*& found) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (EndsWith(t, segments)) found = &t.gameObject();
    for (size_t i = 0; i < t.childCount(); ++i) Search(*t.GetChild(i), segments, found);
}

}  // namespace

GameObject* UiFinder::FindByPathSuffix(const World& world, std::string_view path) {
    auto segments = Split(path);
    if (segments.empty()) return nullptr;
    GameObject* found = nullptr;
    for (Canvas* canvas : UiTree::Canvases(world)) Search(canvas->transform(), segments, found);
    return found;
}

}  // namespace eng
