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

bool UiTree::GroupsInteractable(const GameObject& go) {
    bool interactable = true;
    for (const Transform* t = &go.transform(); t && interactable; t = t->parent())
        t->gameObject().ForEachComponent<CanvasGroup>(
            [&interactable](const CanvasGroup& g) { interactable &= !g.enabled() || g.interactable; });
    return interactable;
}

}  // namespace eng
