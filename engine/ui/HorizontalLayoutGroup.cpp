/*
 * Lays out a row by overwriting the anchors, size and position of the active children. Rebuild
 * first gathers every size, since the row's total width decides where the first child starts, then
 * walks left to right.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"
#include "engine/render/PropReader.h"

namespace eng {

void HorizontalLayoutGroup::Rebuild() {
    UiPlacement own = UiLayout::PlacementOf(transform());
    std::vector<Transform*> children;
    for (size_t i = 0; i < transform().childCount(); ++i)
        if (Transform* c = transform().GetChild(i); c->gameObject().activeSelf()) children.push_back(c);
    // Without this, size() - 1 below would wrap round for an empty row.
    if (children.empty()) return;

    Vec2 inner{own.size.x - padding.left - padding.right, own.size.y - padding.top - padding.bottom};
    float gaps = spacing * static_cast<float>(children.size() - 1);
    std::vector<Vec2> sizes;
    float total = gaps;
    for (Transform* c : children) {
        // With an inner width of 1000, spacing 20 and three children, each gets (1000 - 40) / 3 =
        // 320, which leaves no spare width to align.
        Vec2 s = childForceExpand ? Vec2{(inner.x - gaps) / static_cast<float>(children.size()), inner.y}
                                  : UiLayout::Place(own, *c).size;
        total += sizes.emplace_back(s).x;
    }
    int a = static_cast<int>(childAlignment);
    // The enum runs three to a line: MiddleRight is 5, so 5 % 3 = 2 gives alignX 1 and 5 / 3 = 1
    // gives alignY 0.5.
    float alignX = static_cast<float>(a % 3) / 2, alignY = static_cast<float>(a / 3) / 2;

    // A row too wide for the group makes the spare width negative, so a centred one overhangs on
    // both sides.
    float x = padding.left + (inner.x - total) * alignX;
    for (size_t i = 0; i < children.size(); ++i) {
        RectData& r = children[i]->EnsureRect();
        Vec2 s = sizes[i];
        float top = -padding.top - (inner.y - s.y) * alignY;
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = s;
        // Y grows upwards from the top-left anchor, hence the negative offsets: x 10, top -8, size
        // 100x40 and a centred pivot give (60, -28).
        r.anchoredPosition = {x + r.pivot.x * s.x, top - (1 - r.pivot.y) * s.y};
        x += s.x + spacing;
    }
}

void HorizontalLayoutGroup::Load(const nlohmann::json& props) {
    PropReader p(props);
    spacing = p.Float("spacing", spacing);
    if (auto it = props.find("padding"); it != props.end()) {
        if (!it->is_array() || it->size() != 4 || !std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); }))
            throw std::runtime_error("\"padding\" must be an array of four numbers [left, right, top, bottom]");
        padding = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    }
    childAlignment = static_cast<Alignment>(p.Choice(
        "childAlignment", static_cast<int>(childAlignment),
        {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
         "LowerCenter", "LowerRight"}));
    childForceExpand = p.Bool("childForceExpand", childForceExpand);
}

}  // namespace eng
