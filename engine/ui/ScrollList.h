#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RestingWidget.h"

namespace eng {

struct Touch;
struct UiContext;

// A vertical list of itemCount rows of one height, shown through the list's own rectangle (the
// viewport) by a bounded pool of cells: at most as many as fit the viewport plus two, made from the
// cell template as they are first needed and handed from row to row while the list scrolls. The
// cells are the list's children, anchored across its top edge; item 0 is at the top.
//
// onCreateCell runs once per new cell, onUpdateCell each time a cell starts showing an item. A
// finger that goes down on the list (or any of its cells) drags it; let go, it coasts and slows
// down. The mouse wheel scrolls the list under the pointer. Cells are drawn and touched only inside
// the viewport. A list at a standstill that no finger holds rests out of the frame's updates until a
// finger comes down or the wheel turns: what else moves it (a new count, scroll position or
// template) lays it out at once.
//
// Template properties: {"type": "ScrollList", "itemHeight": 180, "spacing": 12, "itemCount": 0,
// "decelerationRate": 0.135, "cellTemplate": {an object template}}.
class ScrollList : public RestingWidget {
public:
    static constexpr float kWheelPixels = 120;  // reference pixels a wheel notch rolls the list
    // A finger on a cell that travels further than this (reference pixels) scrolls the list, and
    // its lifting clicks nothing.
    static constexpr float kDragThreshold = 12;

    float itemHeight = 100;
    float spacing = 0;
    float decelerationRate = 0.135f;  // the share of its speed a coasting list keeps after one second
    std::function<void(GameObject& cell)> onCreateCell;
    std::function<void(GameObject& cell, int itemIndex)> onUpdateCell;

    explicit ScrollList(const UiContext* context = nullptr) : context_(context) {}

    void SetCellTemplate(nlohmann::json cellTemplate);
    int itemCount() const { return itemCount_; }
    // Every cell on screen is shown again (the items may have changed).
    void SetItemCount(int count);
    void RefreshCells();

    // Scroll offset in pixels: 0 shows item 0 at the top; grows as the list moves up.
    float scrollPosition() const { return position_; }
    float maxScrollPosition() const;
    void SetScrollPosition(float pixels);
    void ScrollBy(float pixels) { SetScrollPosition(position_ + pixels); }
    // Puts the item at the top (as far as the list can scroll).
    void ScrollTo(int index);
    bool dragging() const { return finger_ >= 0; }
    float velocity() const { return velocity_; }

    // The live cell showing the item; nullptr when the item is not on screen.
    GameObject* CellForItem(int index) const;
    // Cells made so far (the pool), showing an item or idle.
    size_t cellCount() const { return cells_.size(); }
    size_t maxCells() const;

    void Load(const nlohmann::json& props) override;
    // Cells are built straight from the shared template's entry, without a copy of it.
    void LoadShared(const std::shared_ptr<const nlohmann::json>& props) override;
    void Awake() override { Layout(false); }
    void Update() override;
    void OnDisable() override;

private:
    struct Cell {
        Handle<GameObject> object;
        int item = -1;  // -1: idle
    };

    float stride() const;
    float viewportHeight() const;
    float MaxScroll(float viewport) const;
    // The numbers of the template properties; the cell template is left to the callers.
    void LoadNumbers(const nlohmann::json& props);
    static const nlohmann::json* CellTemplateOf(const nlohmann::json& props);
    void Track(const Touch& touch, float dt);
    void Coast(float dt);
    // Hands cells to the rows on screen; showAgain re-shows rows that kept their cell.
    void Layout(bool showAgain);
    Cell* TakeCell();
    // Writes the cell's rectangle only where it moved, so that a still list leaves the layout as it is.
    void Place(GameObject& cell, int item) const;

    const UiContext* context_;
    std::shared_ptr<const nlohmann::json> template_;
    std::vector<Cell> cells_;
    int itemCount_ = 0;
    float position_ = 0;
    float velocity_ = 0;
    int finger_ = -1;
};

}  // namespace eng
