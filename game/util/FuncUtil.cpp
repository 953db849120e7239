/*
 * Changes touch handling and layout on UI transforms, doing nothing when SceneExtend does not
 * report them alive.
 */
#include "game/util/FuncUtil.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/util/SceneExtend.h"

void FuncUtil::DisableRaycastTarget(eng::Transform* trans) {
    if (!SceneExtend::IsAlive(trans)) return;
    std::vector<eng::Graphic*> graphics;
    trans->gameObject().GetComponentsInChildren(graphics, true);
    for (eng::Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
}

void FuncUtil::StretchOutLine(eng::Transform* page) {
    if (!SceneExtend::IsAlive(page)) return;
    eng::RectData& rect = page->EnsureRect();
    // With the anchors on the parent's opposite corners, sizeDelta is the difference from the
    // parent's size, so zero keeps the two equal.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    rect.anchoredPosition = {0, 0};
}
