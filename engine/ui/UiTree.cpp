#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {
namespace {

// The canvases of the world; the list in drawing order is worked out from them again when the
// tree changed, and sorted again when a sortingOrder (a plain field) differs from the one sorted by.
struct CanvasList {
    std::vector<Handle<Canvas>> all;
    uint64_t version = 0;
    bool known = false;
    std::vector<Canvas*> inTreeOrder;
    std::vector<Canvas*> sorted;
    std::vector<int> sortedBy;  // the sortingOrder of each of sorted when it was sorted
};

// A canvas that counts: its object's first live canvas, enabled and active, with none above it.
bool TopLevel(const Canvas& c) {
    const GameObject& go = c.gameObject();
    if (!go.activeInHierarchy() || !c.enabled() || go.GetComponent<Canvas>() != &c) return false;
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (const auto* above = t->gameObject().GetComponent<Canvas>(); above && above->enabled()) return false;
    return true;
}

size_t Depth(const Transform* t) {
    size_t depth = 0;
    for (; t->parent(); t = t->parent()) ++depth;
    return depth;
}

// Whether a comes before b in a walk of the tree from the roots, each parent before its children:
// the order of their places below the nearest object above both (or among the roots).
bool InTreeOrder(const Transform* a, const Transform* b) {
    size_t da = Depth(a), db = Depth(b);
    const bool bDeeper = db > da;
    for (; da > db; --da) a = a->parent();
    for (; db > da; --db) b = b->parent();
    if (a == b) return bDeeper;  // one holds the other: the holder comes first
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    return a->GetSiblingIndex() < b->GetSiblingIndex();
}

void Order(CanvasList& list) {
    std::erase_if(list.all, [](const Handle<Canvas>& c) { return !c; });
    list.inTreeOrder.clear();
    for (const auto& c : list.all)
        if (TopLevel(*c)) list.inTreeOrder.push_back(c.get());
    std::sort(list.inTreeOrder.begin(), list.inTreeOrder.end(),
              [](const Canvas* a, const Canvas* b) { return InTreeOrder(&a->transform(), &b->transform()); });
}

// A group lets its objects be used unless it is enabled and says not.
bool Allows(const CanvasGroup& g) { return !g.enabled() || g.interactable(); }

bool SortedByCurrentOrders(const CanvasList& list) {
    for (size_t i = 0; i < list.sorted.size(); ++i)
        if (list.sorted[i]->sortingOrder != list.sortedBy[i]) return false;
    return true;
}

}  // namespace

const std::vector<Canvas*>& UiTree::Canvases(const World& world) {
    auto& list = world.Derived<CanvasList>();
    const bool moved = !list.known || list.version != world.treeVersion();
    if (moved) {
        Order(list);
        list.version = world.treeVersion();
        list.known = true;
    }
    if (moved || !SortedByCurrentOrders(list)) {
        list.sorted = list.inTreeOrder;
        std::stable_sort(list.sorted.begin(), list.sorted.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        list.sortedBy.clear();
        for (const Canvas* c : list.sorted) list.sortedBy.push_back(c->sortingOrder);
    }
    return list.sorted;
}

void UiTree::AddCanvas(Canvas& canvas) {
    auto& list = canvas.gameObject().world().Derived<CanvasList>();
    list.all.emplace_back(&canvas);
    list.known = false;
}

void UiTree::RemoveCanvas(Canvas& canvas) {
    auto& list = canvas.gameObject().world().Derived<CanvasList>();
    std::erase_if(list.all, [&canvas](const Handle<Canvas>& c) { return c == &canvas; });
    list.known = false;
}

float UiTree::GroupAlpha(const GameObject& go) {
    float a = 1;
    go.ForEachComponent<CanvasGroup>([&a](const CanvasGroup& g) {
        if (g.enabled()) a *= g.alpha();
    });
    return a;
}

bool UiTree::BlocksRaycasts(const GameObject& go) {
    bool blocks = true;
    go.ForEachComponent<CanvasGroup>([&blocks](const CanvasGroup& g) { blocks &= !g.enabled() || g.blocksRaycasts; });
    return blocks;
}

// A press looks once: the groups are read on the way up, nothing is kept or watched.
bool UiTree::GroupsInteractable(const GameObject& go) {
    bool interactable = true;
    for (const Transform* t = &go.transform(); t && interactable; t = t->parent())
        t->gameObject().ForEachComponent<CanvasGroup>([&interactable](const CanvasGroup& g) { interactable &= Allows(g); });
    return interactable;
}

std::vector<const CanvasGroup*> UiTree::GroupsAbove(const GameObject& go) {
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        t->gameObject().Watch();
        t->gameObject().ForEachComponent<CanvasGroup>([&groups](const CanvasGroup& g) { groups.push_back(&g); });
    }
    return groups;
}

bool UiTree::AllInteractable(const std::vector<const CanvasGroup*>& groups) {
    return std::ranges::all_of(groups, [](const CanvasGroup* g) { return Allows(*g); });
}

}  // namespace eng
