/*
 * Shows a long list of rows through a small pool of cells passed from row to row. Touches,
 * coasting, the wheel and direct calls change position_; Layout then limits it to the list's
 * length, works out which rows are on screen, frees the cells of rows that left and hands cells to
 * rows that came in. Update goes through the touches first, then coasts if no finger holds the
 * list, then lays out, and lets the list rest once nothing moves it.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "engine/render/PropReader.h"

namespace eng {
namespace {

constexpr float kDefaultStep = 1.0f / 30;
constexpr float kStopSpeed = 1;  // pixels per second below which a coasting list stops

}  // namespace

void ScrollList::SetCellTemplate(nlohmann::json cellTemplate) {
    // Null takes the template away. Cells already in the pool stay as they were made; the template
    // serves new ones.
    template_ = cellTemplate.is_null() ? nullptr : std::make_shared<const nlohmann::json>(std::move(cellTemplate));
    Layout(false);
}

void ScrollList::SetItemCount(int count) {
    itemCount_ = std::max(0, count);
    Layout(true);
}

void ScrollList::RefreshCells() { Layout(true); }

float ScrollList::viewportHeight() const { return UiLayout::PlacementOf(transform()).size.y; }

// At least one pixel, because itemHeight and spacing can be set freely from code and the row
// arithmetic divides by this.
float ScrollList::stride() const { return std::max(1.0f, itemHeight + spacing); }

float ScrollList::maxScrollPosition() const { return MaxScroll(viewportHeight()); }

float ScrollList::MaxScroll(float viewport) const {
    // No spacing follows the last row: 10 rows of 180 with spacing 12 are 10 * 192 - 12 = 1908
    // high, so a 600 high viewport scrolls up to 1308. A list shorter than the viewport gives 0.
    return std::max(0.0f, static_cast<float>(itemCount_) * stride() - spacing - viewport);
}

size_t ScrollList::maxCells() const {
    return static_cast<size_t>(std::ceil(std::max(0.0f, viewportHeight()) / stride())) + 2;
}

void ScrollList::SetScrollPosition(float pixels) {
    // The velocity is left alone, so a coasting list goes on from the new position; ScrollTo stops
    // it first.
    position_ = std::clamp(pixels, 0.0f, maxScrollPosition());
    Layout(false);
}

void ScrollList::ScrollTo(int index) {
    velocity_ = 0;
    SetScrollPosition(static_cast<float>(index) * stride());
}

GameObject* ScrollList::CellForItem(int index) const {
    for (const Cell& c : cells_)
        if (c.item == index && c.object) return c.object.get();
    return nullptr;
}

void ScrollList::Update() {
    float dt = context_ && context_->time ? context_->time->deltaTime() : kDefaultStep;
    Input* input = context_ ? context_->input : nullptr;
    if (input) {
        for (const Touch& t : input->touches()) Track(t, dt);
        // A wheel notch away from the user moves back up the list.
        if (input->wheelDelta() != 0 && UiLayout::PlacementOf(transform()).Contains(input->pointerPosition()))
            ScrollBy(-input->wheelDelta() * kWheelPixels);
    }
    if (!dragging()) Coast(dt);
    Layout(false);
    if (input && !dragging() && velocity_ == 0 && input->wheelDelta() == 0) Rest(*input);
}

void ScrollList::OnDisable() {
    finger_ = -1;
    velocity_ = 0;
}

void ScrollList::Track(const Touch& t, float dt) {
    if (t.phase == TouchPhase::Began && finger_ < 0 && UiLayout::PlacementOf(transform()).Contains(t.position)) {
        // The pick the buttons on the cells ask for too.
        GameObject* hit = UiHitTest(gameObject().world()).PickFor(context_ ? context_->input : nullptr, t);
        // The topmost element must be the list or something below it, so a finger on a panel
        // covering the list does not drag it.
        if (hit && (hit == &gameObject() || hit->transform().IsChildOf(transform()))) {
            finger_ = t.fingerId;
            velocity_ = 0;
        }
    }
    if (t.fingerId != finger_) return;
    switch (t.phase) {
        case TouchPhase::Moved:
            // A finger moving up 10 pixels in 1/30 s adds 10 to the position and leaves a speed of
            // 300 pixels per second.
            position_ = std::clamp(position_ + t.deltaPosition.y, 0.0f, maxScrollPosition());
            velocity_ = dt > 0 ? t.deltaPosition.y / dt : 0;
            break;
        case TouchPhase::Stationary:  // a finger held still stops the list
            velocity_ = 0;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // The speed of the last move is kept, and Coast takes it up in the same Update.
            finger_ = -1;
            break;
        case TouchPhase::Began:
            break;
    }
}

void ScrollList::Coast(float dt) {
    if (velocity_ == 0) return;
    float next = position_ + velocity_ * dt;
    position_ = std::clamp(next, 0.0f, maxScrollPosition());
    // Raising the rate to the power of dt makes the slowing independent of the frame rate: at
    // 0.135 a 1/30 s frame keeps about 0.935 of the speed, and thirty of them keep 0.135.
    velocity_ *= std::pow(decelerationRate, dt);
    // A difference between next and position_ means the clamp cut the step short: the list reached
    // an end and stops there.
    if (std::abs(velocity_) < kStopSpeed || next != position_) velocity_ = 0;
}

void ScrollList::Layout(bool showAgain) {
    std::erase_if(cells_, [](const Cell& c) { return !c.object; });
    const float viewport = viewportHeight();
    position_ = std::clamp(position_, 0.0f, MaxScroll(viewport));
    // Rows whose span reaches into the viewport, gaps between rows excluded.
    int first = std::max(0, static_cast<int>(std::floor((position_ - itemHeight) / stride())) + 1);
    // With rows of 180, spacing 12, a viewport of 600 and position 185, first is floor(5 / 192) +
    // 1 = 1, as row 0 ended at 180, and last is ceil(785 / 192) - 1 = 4.
    int last = std::min(itemCount_, static_cast<int>(std::ceil((position_ + viewport) / stride()))) - 1;
    // Cells are freed before any are handed out, so that TakeCell finds them idle instead of
    // running into the pool's limit.
    for (Cell& c : cells_) {
        if (c.item >= first && c.item <= last) continue;
        c.item = -1;
        c.object->SetActive(false);
    }
    for (int i = first; i <= last; ++i) {
        // Looked up anew for each row, because TakeCell may grow cells_ and move the cells.
        Cell* cell = nullptr;
        for (Cell& c : cells_)
            if (c.item == i) cell = &c;
        bool fresh = !cell;
        if (fresh && !(cell = TakeCell())) return;
        cell->item = i;
        Place(*cell->object, i);
        // The cell already has its item and place here, so CellForItem finds it from within the
        // callback.
        if ((fresh || showAgain) && onUpdateCell) Guarded("scroll list cell update", [&] { onUpdateCell(*cell->object, i); });
    }
}

ScrollList::Cell* ScrollList::TakeCell() {
    for (Cell& c : cells_)
        if (c.item < 0) {
            c.object->SetActive(true);
            return &c;
        }
    // Without a template or with a full pool there is no cell, and Layout leaves the remaining
    // rows empty.
    if (!template_ || cells_.size() >= maxCells()) return nullptr;
    GameObject* made = nullptr;
    try {
        made = gameObject().world().Instantiate(template_, &transform());
    } catch (const std::exception& e) {
        log::Error("ScrollList '" + gameObject().name() + "': cellTemplate: " + e.what());
        template_.reset();  // one report, not one per frame
        return nullptr;
    }
    if (onCreateCell) Guarded("scroll list cell creation", [&] { onCreateCell(*made); });
    cells_.push_back({made, -1});
    return &cells_.back();
}

// Cells hang from the list's top edge across its width; item i sits i rows down, moved up by the
// scroll offset.
void ScrollList::Place(GameObject& cell, int item) const {
    const Vec2 anchorMin{0, 1}, anchorMax{1, 1}, pivot{0.5f, 1}, size{0, itemHeight};
    // For item 2 with a stride of 192 and position 185 this is 185 - 384 = -199: the row's top is
    // 199 below the list's top edge.
    const Vec2 at{0, position_ - static_cast<float>(item) * stride()};
    const Transform& placed = cell.transform();
    if (const RectData* r = placed.rect(); r && r->anchorMin == anchorMin && r->anchorMax == anchorMax &&
                                           r->pivot == pivot && r->sizeDelta == size && r->anchoredPosition == at)
        return;
    RectData& r = cell.transform().EnsureRect();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.sizeDelta = size;
    r.anchoredPosition = at;
}

void ScrollList::Load(const nlohmann::json& props) {
    LoadNumbers(props);
    if (const nlohmann::json* cell = CellTemplateOf(props)) template_ = std::make_shared<const nlohmann::json>(*cell);
}

void ScrollList::LoadShared(const std::shared_ptr<const nlohmann::json>& props) {
    LoadNumbers(*props);
    // This pointer shares ownership of the whole props while pointing at the entry inside, which
    // keeps the entry alive. Load has just a reference and must copy.
    if (const nlohmann::json* cell = CellTemplateOf(*props)) template_ = std::shared_ptr<const nlohmann::json>(props, cell);
}

void ScrollList::LoadNumbers(const nlohmann::json& props) {
    PropReader p(props);
    itemHeight = p.Float("itemHeight", itemHeight);
    if (itemHeight <= 0) throw std::runtime_error("\"itemHeight\" must be greater than 0");
    spacing = p.Float("spacing", spacing);
    if (spacing < 0) throw std::runtime_error("\"spacing\" must not be negative");
    itemCount_ = p.Int("itemCount", itemCount_);
    if (itemCount_ < 0) throw std::runtime_error("\"itemCount\" must not be negative");
    decelerationRate = p.FloatIn("decelerationRate", decelerationRate, 0, 1);
}

const nlohmann::json* ScrollList::CellTemplateOf(const nlohmann::json& props) {
    auto it = props.find("cellTemplate");
    if (it == props.end()) return nullptr;
    // An explicit null is refused here too, unlike in SetCellTemplate.
    if (!it->is_object()) throw std::runtime_error("\"cellTemplate\" must be an object template");
    return &*it;
}

}  // namespace eng
