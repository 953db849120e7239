/*
 * Drives a list, a click listener and drag listeners through a real canvas with simulated touches.
 * The list test fills an adapter with 30 rows and follows how few cell holders serve them, before
 * and after scrolling. The others press, move and release at screen points, with an engine step
 * after each input, and look at which callbacks ran and in which order. All share one layout,
 * built from JSON in the fixture, whose positions the touch points are worked out from.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/ScrollList.h"
#include "game/ui/BaseModel.h"
#include "game/ui/BaseVH.h"
#include "game/ui/ClickOutsideTriggerListener.h"
#include "game/ui/DragTriggerListener.h"
#include "game/ui/ListAdapter.h"

namespace FrameWork {
namespace {

// Each model class hands its own typeid to the base. The two differ only in that, so a row of
// OtherModel tests the type check and nothing else.
struct RowModel : BaseModel {
    RowModel() : BaseModel(typeid(RowModel)) {}
};
struct OtherModel : BaseModel {
    OtherModel() : BaseModel(typeid(OtherModel)) {}
};

// Records which rows its cells were given, and which ones they could draw.
struct Shown {
    std::vector<int> drawn;   // model ids drawn
    std::vector<int> empty;   // items whose model was of another class
    int collected = 0, recycled = 0;
};

class RowVH : public BaseVH {
public:
    explicit RowVH(Shown& shown) : shown_(shown) {}
    void CollectViews() override { ++shown_.collected; }
    bool CanPresentModelType(std::type_index type) const override { return type == typeid(RowModel); }
    // As gives null for a model of another class, and the holder then notes its own ItemIndex
    // instead of drawing.
    void UpdateViews(BaseModel* model) override {
        if (RowModel* row = As<RowModel>(model))
            shown_.drawn.push_back(row->id);
        else
            shown_.empty.push_back(ItemIndex);
    }
    void OnBeforeRecycleOrDisableViewsHolder() override { ++shown_.recycled; }

private:
    Shown& shown_;
};

class RowList : public ListAdapter {
public:
    Shown shown;

protected:
    std::unique_ptr<BaseVH> CreateViewsHolder(int) override { return std::make_unique<RowVH>(shown); }
    // Row 1 is the single one of another class. The list is notified after Data is complete, so
    // that it counts all 30 rows at once.
    void Refresh() override {
        for (int i = 0; i < 30; ++i) {
            std::shared_ptr<BaseModel> row = i == 1 ? std::shared_ptr<BaseModel>(std::make_shared<OtherModel>())
                                                    : std::make_shared<RowModel>();
            row->id = i;
            Data.push_back(row);
        }
        NotifyListChangedExternally();
    }
};

class ListAndTriggersTest : public ::testing::Test {
protected:
    // The list is 300 high with rows of 100, so only a few of the 30 rows fit and cells have to be
    // reused. The panel sits 600 above the canvas centre and the target 600 below it.
    ListAndTriggersTest() : engine({}) {
        eng::log::SetQuiet(true);
        auto rect = [](int x, int y, int w, int h) {
            return nlohmann::json{{"rect", {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}}};
        };
        nlohmann::json cell = {{"name", "Row"}, {"transform", rect(0, 0, 400, 100)}, {"components", {{{"type", "Image"}}}}};
        nlohmann::json ui = {
            {"name", "UI"},
            {"components", {{{"type", "Canvas"}}}},
            {"children",
             {{{"name", "List"}, {"transform", rect(0, 0, 400, 300)},
               {"components", {{{"type", "ScrollList"}, {"itemHeight", 100}}}}},
              {{"name", "Panel"}, {"transform", rect(0, 600, 300, 200)}, {"components", {{{"type", "Image"}}}}},
              {{"name", "Target"}, {"transform", rect(0, -600, 300, 200)}, {"components", {{{"type", "Image"}}}}}}}};
        ui["children"][0]["components"][0]["cellTemplate"] = cell;
        engine.world().Instantiate(ui);
    }
    eng::GameObject& Object(const char* path) { return *engine.world().Find(path); }
    // A step follows each input, so the press, the movement and the release are handled as
    // separate events and not merged into one frame.
    void Touch(int finger, eng::Vec2 down, eng::Vec2 up) {
        engine.input().Down(finger, down);
        engine.StepFixed();
        engine.input().Move(finger, up);
        engine.StepFixed();
        engine.input().Up(finger);
        engine.StepFixed();
    }

    eng::Engine engine;
};

TEST_F(ListAndTriggersTest, AListShowsItsRowsThroughABoundedSetOfReusedCellHolders) {
    auto* list = Object("UI/List").AddComponent<RowList>();
    engine.StepFixed();
    engine.StepFixed();
    auto* scroll = Object("UI/List").GetComponent<eng::ScrollList>();
    ASSERT_EQ(scroll->itemCount(), 30);
    EXPECT_EQ(list->shown.empty, std::vector<int>{1}) << "a row of another class leaves its cell undrawn";
    EXPECT_EQ(list->shown.drawn.front(), 0);
    const size_t holders = list->holderCount();
    EXPECT_LE(holders, scroll->maxCells());
    // CollectViews runs once when a holder is made, not each time it is given another row.
    EXPECT_EQ(list->shown.collected, static_cast<int>(holders));

    scroll->ScrollTo(20);
    engine.StepFixed();
    EXPECT_EQ(list->holderCount(), holders) << "cells are reused, not made";
    EXPECT_GT(list->shown.recycled, 0);
    // The last row drawn comes from the part scrolled to, so the reused holders were filled again
    // with new rows.
    EXPECT_EQ(list->shown.drawn.back() >= 20, true);
}

TEST_F(ListAndTriggersTest, AClickOutsideTheElementCallsBackAndOneInsideDoesNot) {
    auto* listener = Object("UI/Panel").AddComponent<ClickOutsideTriggerListener>();
    int outside = 0;
    listener->onClickOutside([&outside] { ++outside; });
    // The screen centre is (540, 960), so the panel, 600 higher, has its middle at y = 1560. The
    // other point is far below it.
    const eng::Vec2 inside{540, 960 + 600}, elsewhere{540, 300};
    // One click of three lies outside. The inside click after it shows that an outside click does
    // not leave the listener firing.
    for (eng::Vec2 at : {inside, elsewhere, inside}) {
        engine.input().Down(0, at);
        engine.StepFixed();
        engine.input().Up(0);
        engine.StepFixed();
    }
    EXPECT_EQ(outside, 1);
}

TEST_F(ListAndTriggersTest, DragsOfTheElementAndDropsOntoItReachTheirCallbacks) {
    // The first call adds the listener and later ones return the same object, so callbacks set
    // through either reference are not lost.
    auto& panel = DragTriggerListener::GetDragListener(Object("UI/Panel"));
    EXPECT_EQ(&DragTriggerListener::GetDragListener(Object("UI/Panel")), &panel) << "one listener per object";
    auto& target = DragTriggerListener::GetDragListener(Object("UI/Target"));
    std::string heard;
    panel.onBenginDrag = [&](const PointerEventData&) { heard += "begin "; };
    panel.onDrag = [&](const PointerEventData&) { heard += "drag "; };
    panel.onEndDrag = [&](const PointerEventData&) { heard += "end "; };
    target.onDrop = [&](const PointerEventData& e) { heard += "drop@" + std::to_string(static_cast<int>(e.position.y)) + " "; };
    // The press is on the panel at 960 + 600 and the release on the target at 960 - 600 = 360. The
    // panel hears the end of its drag before the target hears the drop.
    Touch(0, {540, 1560}, {540, 360});
    EXPECT_EQ(heard, "begin drag end drop@360 ");
    heard.clear();
    Touch(0, {100, 100}, {120, 120});
    EXPECT_EQ(heard, "") << "a drag that starts off the element is not its drag";
}

}  // namespace
}  // namespace FrameWork
