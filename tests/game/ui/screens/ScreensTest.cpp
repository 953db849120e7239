/*
 * Opens the loading page, the tip page and the watch-ad prompt through UIMgr and checks what they
 * show at set moments of game time. A test opens a page, runs two frames so that it is built and
 * started, then steps the bed's clock and reads elements by their path under the UI root. Tip
 * behaviour is handed over in a UITipsVO whose handlers count into a TipRun. The log capture shows
 * whether a page complained about its template or its argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameComponents.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Slider.h"
#include "game/core/CoreEvent.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"
#include "game/ui/screens/UILoadingView.h"
#include "game/ui/screens/UITipsPanelPresenter.h"
#include "game/ui/screens/UITipsVO.h"
#include "game/ui/screens/UIWatchAdsTipPresenter.h"
#include "tests/game/ui/UiBed.h"

namespace FrameWork {
namespace {

// The shipped pages on the shipped content, registered as the launcher registers them.
class ScreensTest : public ::testing::Test {
protected:
    // Registration comes before the first Open, since the templates' game components are made
    // through this registry.
    ScreensTest() : bed(BRINDLEWICK_CONTENT_DIR) {
        brindlewick::RegisterGameComponents(bed.engine().registry());
        // Drops what start-up logged, so a test that expects an empty log judges its page alone.
        capture.Clear();
    }
    UIMgr& ui() { return UIMgr::Instance(); }
    eng::Transform* Find(const std::string& path) { return bed.uiRoot().transform().Find(path); }
    // Null when the path does not exist, so a test asserts on the pointer before it reads through
    // it.
    template <class T>
    T* Element(const std::string& path) {
        eng::Transform* t = Find(path);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }

    // Declared before the bed, so it is listening while the bed starts and is still there while
    // the bed shuts down.
    eng::log::Capture capture;
    UiBed bed;
};

// At namespace scope because the listener is a plain function, which cannot capture a local. The
// value outlives a test, so the test resets it first.
int levelLoading = 0;
void OnLevelLoading(const CoreEvent<int>& e) { levelLoading = e.Data(); }

TEST_F(ScreensTest, TheLoadingBarFillsOnItsFixedTimelineAndThePercentFollows) {
    levelLoading = 0;
    // Listening starts before Open, or an event sent while the page starts would be missed. It
    // ends before the first assertion, so a failed ASSERT cannot leave the listener registered for
    // later tests.
    EventMgr::AddEventListener<int>(ECoreEventType::EID_LevelLoading, &OnLevelLoading);
    ui().Open(EUIPageID::UILoading, 100);
    bed.Frames(2);
    EventMgr::RemoveEventListener<int>(ECoreEventType::EID_LevelLoading, &OnLevelLoading);
    // -1 differs from the 0 set above, so an event that did not come fails here too.
    EXPECT_EQ(levelLoading, -1) << "the page announces the level load";
    auto* bar = Element<eng::Slider>("UILoading/LoadingBar");
    auto* percent = Element<eng::RichLabel>("UILoading/LoadingPercent");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(percent->text(), "0%");

    bed.RunFor(0.1);
    EXPECT_EQ(bar->value(), 0) << "the fill waits 0.2 s";
    // The checks fall at about 0.1, 0.65 and 1.25 s after the first two frames: before the fill,
    // during it and after its end.
    bed.RunFor(0.55);
    EXPECT_GT(bar->value(), 0.3f);
    EXPECT_LT(bar->value(), 1.0f);
    // Compared with the bar's own value instead of a fixed number, so the exact frame reached does
    // not matter: a bar at 0.456 must read "45%".
    EXPECT_EQ(percent->text(), std::to_string(static_cast<int>(bar->value() * 100)) + "%");
    bed.RunFor(0.6);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(percent->text(), "100%");
    EXPECT_EQ(capture.text(), "") << "every element of the template is where the page looks";
}

TEST(UILoadingViewTest, ThePercentIsTheWholePartOfTheBarValue) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.999 tells cutting from rounding: 99.9 must read "99%", where rounding would show "100%"
    // before the bar is full.
    const Case cases[] = {{0, "0%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1, "100%"}};
    eng::Engine engine({});
    eng::GameObject* go = engine.world().CreateObject("LoadingPercent");
    UILoadingView view;
    // The view's field is set by hand, so the handler runs without a page or a template.
    view.loadingPercent = go->AddComponent<eng::RichLabel>();
    for (const Case& c : cases) {
        view.OnLoadingBarValueChanged(c.value);
        EXPECT_EQ(view.loadingPercent->text(), c.text) << c.value;
    }
}

// A tip opened with the record, and what its handlers saw.
struct TipRun {
    int clicks = 0, timeOuts = 0, starts = 0, seconds = 0, frames = 0;
};

TEST_F(ScreensTest, TipsCloseByTimeOutOrByTapAsTheirRecordAsks) {
    struct Case {
        const char* what;
        bool clickToClose;
        bool clickHandler;
        double tapAt;  // seconds after the page has started; < 0: no tap
        // The page must be shut at this second and still open a quarter of a second earlier. A tap
        // at 1.0 with 1.3 here therefore also shows that the page is still open at 1.05, just
        // after the tap.
        double closedBy;
        int clicks, timeOuts;
    };
    // No row sets a Duration, so the record's default applies and the time-out rows are open at
    // 3.05 s and shut by 3.3 s. In the 2.9 s row the time-out comes while the page is still
    // closing from the tap, so both counts are 1.
    const Case cases[] = {
        {"text only: taps do nothing, the time-out closes it", false, false, 1.0, 3.3, 0, 1},
        {"tap to close without a handler", true, false, 1.0, 1.3, 0, 0},
        {"no tap: the time-out closes it", true, false, -1, 3.3, 0, 1},
        {"a handler and tap to close: the tap calls it and closes", true, true, 1.0, 1.3, 1, 0},
        {"a tap just before the time-out: both handlers run", true, true, 2.9, 3.3, 1, 1},
        {"a handler alone hears every tap and the time-out closes", false, true, 1.0, 3.3, 1, 1},
    };
    for (const Case& c : cases) {
        TipRun run;
        UITipsVO vo;
        vo.Content = "Coming soon!";
        vo.ClickToClose = c.clickToClose;
        // Left empty in the other rows, which shows that a tap copes with a record that has no
        // click handler.
        if (c.clickHandler) vo.OnClickHandler = [&run] { ++run.clicks; };
        vo.OnTimeOutHandler = [&run] { ++run.timeOuts; };
        vo.OnStartHandler = [&run] { ++run.starts; };
        ui().Open(EUIPageID::UITipsPanel, vo);
        bed.Frames(2);
        auto* text = Element<eng::Label>(std::string("UITipsPanel/") + UITipsPanelPresenter::kTextPath);
        ASSERT_NE(text, nullptr) << c.what;
        EXPECT_EQ(text->text, "Coming soon!");
        EXPECT_EQ(run.starts, 1) << c.what;
        const double started = bed.engine().time().time();
        // Waits up to a moment counted from the start, not for a length. The time a tap uses up is
        // thus taken off the next wait, and the checks do not drift.
        auto until = [&](double t) { bed.RunFor(started + t - bed.engine().time().time()); };
        if (c.tapAt >= 0) {
            until(c.tapAt);
            bed.Tap();
            // Checked right after the tap as well as at the end: the handler runs with the tap,
            // not once the page has closed.
            EXPECT_EQ(run.clicks, c.clicks) << c.what;
        }
        until(c.closedBy - 0.25);
        EXPECT_TRUE(ui().GetPageIsOpened(EUIPageID::UITipsPanel)) << c.what << ": not before its time";
        until(c.closedBy);
        EXPECT_FALSE(ui().GetPageIsOpened(EUIPageID::UITipsPanel)) << c.what;
        EXPECT_EQ(run.clicks, c.clicks) << c.what;
        EXPECT_EQ(run.timeOuts, c.timeOuts) << c.what;
        // The page counts as closed first; its object must be gone from the UI root one frame
        // later.
        bed.Frames(1);
        EXPECT_EQ(Find("UITipsPanel"), nullptr) << c.what;
        // The handlers hold a reference to this round's run, so no page may stay open into the
        // next round.
        ui().CloseAll();
    }
}

TEST_F(ScreensTest, TheTipPageHandsItsLabelToThePerSecondAndPerFrameHandlers) {
    TipRun run;
    UITipsVO vo;
    vo.Content = "Ads is loading! Please wait";
    vo.Duration = 2.5f;
    vo.OnPerSecondHander = [&run](eng::Label& label) {
        ++run.seconds;
        label.text = "wait " + std::to_string(run.seconds);
    };
    vo.OnUpdateHandler = [&run](eng::Label&) { ++run.frames; };
    ui().Open(EUIPageID::UITipsPanel, vo);
    bed.Frames(2);
    // 2.1 s holds two whole seconds and stays below the 2.5 s duration, so the page is still open
    // to have its label read.
    bed.RunFor(2.1);
    EXPECT_EQ(run.seconds, 2);
    // A lower bound, since the exact number depends on the frame step.
    EXPECT_GE(run.frames, 60);
    EXPECT_EQ(Element<eng::Label>(std::string("UITipsPanel/") + UITipsPanelPresenter::kTextPath)->text, "wait 2");
    bed.RunFor(1);
    EXPECT_FALSE(ui().GetPageIsOpened(EUIPageID::UITipsPanel));
    // Counts taken once the page is closed. A per-second timer still alive would tick at least
    // once in the next 1.5 s and change them.
    const int seconds = run.seconds, frames = run.frames;
    bed.RunFor(1.5);
    EXPECT_EQ(run.seconds, seconds) << "closing the page ends its timers";
    EXPECT_EQ(run.frames, frames);
}

TEST_F(ScreensTest, TheWatchAdPromptShowsItsOfferAndATapTakesIt) {
    TipRun run;
    UITipsVO vo;
    vo.Content = "Watch an ad for 250 <sprite name=\"ui_coin\">";
    // Far longer than the test runs, so the page can be closed here by the tap but not by the
    // time-out.
    vo.Duration = 5;
    vo.ClickToClose = true;
    vo.OnClickHandler = [&run] { ++run.clicks; };
    vo.OnTimeOutHandler = [&run] { ++run.timeOuts; };
    ui().Open(EUIPageID::UIWatchAdsTip, vo);
    bed.Frames(2);
    auto* text = Element<eng::RichLabel>(std::string("UIWatchAdsTip/") + UIWatchAdsTipPresenter::kTextPath);
    ASSERT_NE(text, nullptr);
    // The sprite tag must reach the label unchanged, so the whole string is compared, markup
    // included.
    EXPECT_EQ(text->text(), vo.Content);
    eng::Transform* panel = Find(std::string("UIWatchAdsTip/") + UIWatchAdsTipPresenter::kPanelPath);
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(panel->localScale().x, 1) << "it pops in";
    bed.RunFor(0.4);
    EXPECT_EQ(panel->localScale().x, 1);
    bed.Tap();
    bed.RunFor(0.3);
    EXPECT_FALSE(ui().GetPageIsOpened(EUIPageID::UIWatchAdsTip));
    EXPECT_EQ(run.clicks, 1);
    EXPECT_EQ(run.timeOuts, 0);
    // Other log lines are let through; a warning fails the test and is printed with it.
    EXPECT_EQ(capture.text().find("[W]"), std::string::npos) << capture.text();
}

TEST_F(ScreensTest, ATipWithoutItsRecordSaysSoAndStillClosesItself) {
    // An int instead of a UITipsVO: the page must log the mismatch and still close by 3.4 s,
    // though no record gave it a duration.
    ui().Open(EUIPageID::UITipsPanel, 42);
    bed.Frames(2);
    EXPECT_TRUE(capture.Contains("[E] UITipsPanel: the page argument is not a UITipsVO\n"));
    bed.RunFor(3.4);
    EXPECT_FALSE(ui().GetPageIsOpened(EUIPageID::UITipsPanel));
}

}  // namespace
}  // namespace FrameWork
