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

}  // namespace

std::vector<Canvas*> UiTree::Canvases(const World& world) {
    std::vector<Canvas*> out;
    for (const auto& root : world.roots()) Collect(*root, out);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

float UiTree::GroupAlpha(const GameObject& go) {
    float a = 1;
    for (const CanvasGroup* g : go.GetComponents<CanvasGroup>())
        if (g->enabled()) a *= g->alpha();
    return a;
}

bool UiTree::BlocksRaycasts(const GameObject& go) {
    for (auto* g : go.GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

bool UiTree::GroupsInteractable(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace eng
