#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {
namespace {

void Collect(const GameObject& go, std::vector<Canvas*>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* c = go.GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;
    }
    for (size_t i = 0; i < go.transform().childCount(); ++i) Collect(go.transform().GetChild(i)->gameObject(), out);
}

// The canvases in hierarchy order, walked for again only when the tree changed.
struct CanvasList {
    uint64_t version = 0;
    bool known = false;
    std::vector<Canvas*> inTreeOrder;
};

}  // namespace

std::vector<Canvas*> UiTree::Canvases(const World& world) {
    auto& list = world.Derived<CanvasList>();
    if (!list.known || list.version != world.treeVersion()) {
        list.inTreeOrder.clear();
        for (const auto& root : world.roots()) Collect(*root, list.inTreeOrder);
        list.version = world.treeVersion();
        list.known = true;
    }
    // Sorted on every call: sortingOrder is a plain field that may change at any time.
    std::vector<Canvas*> out = list.inTreeOrder;
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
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

std::vector<const CanvasGroup*> UiTree::GroupsAbove(const GameObject& go) {
    std::vector<const CanvasGroup*> groups;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        t->gameObject().ForEachComponent<CanvasGroup>([&groups](const CanvasGroup& g) { groups.push_back(&g); });
    return groups;
}

bool UiTree::AllInteractable(const std::vector<const CanvasGroup*>& groups) {
    for (const CanvasGroup* g : groups)
        if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace eng
