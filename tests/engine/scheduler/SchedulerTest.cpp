/*
 * Runs a Scheduler on a clock that the tests move by hand and checks in which frames its callbacks
 * run. Callbacks write frame numbers or labels into a list, which is then compared with the
 * expected one. Parameterised suites put one test body through a table of timings, through heap
 * timers and per-frame streams alike, and through rejected arguments. The scheduler reads the time
 * through a callback, so the clock has to be set before the tick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 30.0;

// Ticks 1/30 s frames the way the engine does: frame n runs at time n / 30.0, on a game clock the
// test moves by hand.
class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() { log::SetQuiet(true); }

    void TickAt(double time) {
        now = time;
        scheduler.Tick();
    }
    // The count goes up before the tick, so the first tick is frame 1 at 1/30 s, and a later call
    // carries on from there. Dividing afresh avoids the rounding error of adding 1/30 repeatedly.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame;
            TickAt(frame / 30.0);
        }
    }
    // A callback that records the frame it runs in.
    std::function<void()> Record() {
        return [this] { fired.push_back(frame); };
    }

    double now = 0;
    Scheduler scheduler{[this] { return now; }};
    int frame = 0;
    std::vector<int> fired;
};

struct TimingCase {
    const char* name;
    std::function<Subscription(Scheduler&, std::function<void()>)> schedule;
    int frames;
    std::vector<int> expected;  // frames in which the callback runs
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
};

class SchedulerTiming : public SchedulerTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(SchedulerTiming, FiresInTheExpectedFrames) {
    // The returned Subscription is dropped at once and the callback still runs: letting go of a
    // handle does not cancel its schedule.
    GetParam().schedule(scheduler, Record());
    Frames(GetParam().frames);
    EXPECT_EQ(fired, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerTiming,
    ::testing::Values(
        TimingCase{"OneShot", [](Scheduler& s, auto fn) { return s.After(0.3, fn); }, 60, {9}},
        TimingCase{"OneShotZeroDelay", [](Scheduler& s, auto fn) { return s.After(0, fn); }, 5, {1}},
        TimingCase{"NegativeDelayIsZero", [](Scheduler& s, auto fn) { return s.After(-2, fn); }, 5, {1}},
        TimingCase{"Interval", [](Scheduler& s, auto fn) { return s.Every(0.5, fn); }, 60, {15, 30, 45, 60}},
        TimingCase{"FirstDelayZero", [](Scheduler& s, auto fn) { return s.Every(1, fn, 0); }, 90, {1, 30, 60, 90}},
        TimingCase{"FirstDelayOffset", [](Scheduler& s, auto fn) { return s.Every(1, fn, 0.1); }, 70, {3, 33, 63}},
        TimingCase{"TenthsOfASecond", [](Scheduler& s, auto fn) { return s.Every(0.1, fn); }, 15, {3, 6, 9, 12, 15}},
        TimingCase{"FasterThanFrames", [](Scheduler& s, auto fn) { return s.Every(0.01, fn); }, 3, {1, 2, 3}},
        TimingCase{"EveryFrame", [](Scheduler& s, auto fn) { return s.EveryFrame(fn); }, 4, {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, OneSecondIntervalFiresSixtyTimesInAMinuteOfFrames) {
    scheduler.Every(1, Record());
    Frames(1800);
    ASSERT_EQ(fired.size(), 60u);
    for (size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i], static_cast<int>(i + 1) * 30);
}

TEST_F(SchedulerTest, DelaysCountFromTheGameTimeTheyWereAskedAt) {
    // Starts the clock away from zero, so a delay counted from 0 instead of from the call would
    // fire too early, at the 10.4 tick.
    TickAt(10);
    auto s = scheduler.After(0.5, [this] { fired.push_back(1); });
    TickAt(10.4);
    EXPECT_TRUE(fired.empty());
    TickAt(10.5);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_TRUE(s.disposed()) << "a one-shot that has fired can never run again";
}

// A call made in a frame's Update, after the clock moved on but before that frame's Tick.
TEST_F(SchedulerTest, CallsMadeDuringAFrameCountFromThatFrame) {
    Frames(3);
    // Moves the clock to frame 4 while the last tick is still frame 3. 0.3 s is 9 frames and 0.5 s
    // is 15, giving 13, then 19 and 34; counting from the last tick would give 12, 18 and 33.
    now = 4 / 30.0;
    auto once = scheduler.After(0.3, Record());
    auto every = scheduler.Every(0.5, Record());
    scheduler.Tick();
    // The direct Tick bypassed Frames, so the counter is brought level by hand; the next call runs
    // frames 5 to 34.
    frame = 4;
    Frames(30);
    EXPECT_EQ(fired, (std::vector<int>{13, 19, 34})) << "0.3 s and 0.5 s after frame 4, not after frame 3";
}

// At 3.7 the runs due at 1, 2 and 3 collapse into one. The next is due at 4.0, not at 3.7 + 1, so
// 3.9 stays silent.
TEST_F(SchedulerTest, LongFrameFiresOnceAndKeepsTheGrid) {
    std::vector<double> at;
    scheduler.Every(1, [&] { at.push_back(now); });
    for (double t : {0.5, 3.7, 3.9, 4.0, 5.0}) TickAt(t);
    EXPECT_EQ(at, (std::vector<double>{3.7, 4.0, 5.0}));
}

// All four callbacks are due in the one tick. "c" was added before "a" and "b" but is due later,
// "a" and "b" tie and keep the order they were added in, and the stream goes last although it was
// added first.
TEST_F(SchedulerTest, SameTickRunsTimersByDueTimeThenScheduleOrderThenStreams) {
    std::string order;
    scheduler.EveryFrame([&] { order += "f"; });
    scheduler.After(0.2, [&] { order += "c"; });
    scheduler.After(0.1, [&] { order += "a"; });
    scheduler.After(0.1, [&] { order += "b"; });
    TickAt(0.25);
    EXPECT_EQ(order, "abcf");
}

// The same disposal scenarios for heap timers and per-frame streams.
struct Kind {
    const char* name;
    std::function<Subscription(Scheduler&, std::function<void()>)> schedule;
    friend void PrintTo(const Kind& c, std::ostream* os) { *os << c.name; }
};

class SchedulerDispose : public SchedulerTest, public ::testing::WithParamInterface<Kind> {
protected:
    Subscription Schedule(std::function<void()> fn) { return GetParam().schedule(scheduler, std::move(fn)); }
};

TEST_P(SchedulerDispose, BeforeFiringNeverRuns) {
    auto s = Schedule(Record());
    s.Dispose();
    Frames(10);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(s.disposed());
}

TEST_P(SchedulerDispose, InsideItsOwnCallbackStopsIt) {
    // Declared before the callback that captures it by reference, and assigned before the first
    // tick, so the callback finds a live handle to dispose.
    Subscription self;
    self = Schedule([&] {
        fired.push_back(frame);
        if (fired.size() == 3) self.Dispose();
    });
    Frames(10);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
}

// The first callback cancels the other in frame 1, before its turn in that same tick. In frames 2
// and 3 it disposes an already disposed handle, which has no effect.
TEST_P(SchedulerDispose, ByAnEarlierCallbackOfTheSameTick) {
    Subscription later;
    std::vector<std::string> ran;
    auto first = Schedule([&] {
        ran.push_back("first");
        later.Dispose();
    });
    later = Schedule([&] { ran.push_back("later"); });
    Frames(3);
    EXPECT_EQ(ran, (std::vector<std::string>(3, "first")));
}

// Here the disposed callback goes first, so its run in frame 1 stands and the two later frames
// lack it.
TEST_P(SchedulerDispose, OfACallbackThatAlreadyRanThisTick) {
    Subscription earlier;
    std::vector<std::string> ran;
    earlier = Schedule([&] { ran.push_back("earlier"); });
    auto second = Schedule([&] {
        ran.push_back("second");
        earlier.Dispose();
    });
    Frames(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"earlier", "second", "second", "second"}));
}

TEST_P(SchedulerDispose, AddedDuringATickWaitsForTheNextOne) {
    std::vector<int> inner;
    auto outer = Schedule([&] {
        if (frame == 1) Schedule([&] { inner.push_back(frame); });
    });
    Frames(3);
    ASSERT_FALSE(inner.empty());
    EXPECT_EQ(inner.front(), 2);
}

TEST_P(SchedulerDispose, AddedAndDisposedDuringATickNeverRuns) {
    Subscription inner;
    auto outer = Schedule([&] {
        if (frame != 1) return;
        inner = Schedule(Record());
        inner.Dispose();
    });
    Frames(3);
    EXPECT_TRUE(fired.empty());
}

TEST_P(SchedulerDispose, ThrowingCallbackIsLoggedAndTheTickGoesOn) {
    log::Capture capture;
    // Added ahead of the good callback, so the exception comes first in the tick and the good one
    // runs only if Tick carries on.
    auto bad = Schedule([] { throw std::runtime_error("boom"); });
    auto good = Schedule(Record());
    Frames(2);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_EQ(capture.Count("[E] scheduler callback: boom"), 2u) << "a failing callback keeps its schedule";
}

// The zero first delay makes a timer added inside a tick due at once, which puts the rule that it
// waits for the next tick to the test. The one-frame interval then gives it the same run frames as
// the stream.
INSTANTIATE_TEST_SUITE_P(Kinds, SchedulerDispose,
                         ::testing::Values(Kind{"Timer", [](Scheduler& s, auto fn) { return s.Every(kFrame, fn, 0); }},
                                           Kind{"Stream", [](Scheduler& s, auto fn) { return s.EveryFrame(fn); }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Ticker : Component {};

// Bound subscriptions die with their owner's deferred destruction, not before.
class SchedulerLifetime : public SchedulerTest {
protected:
    ComponentRegistry registry;
    World world{registry};
};

// Frame 2 comes after Destroy and still fires, because the object is only marked. FlushDestroyed
// removes it and disposes the subscription, so the last three frames are silent.
TEST_F(SchedulerLifetime, BoundToADestroyedObjectNeverFiresAgain) {
    auto* go = world.CreateObject("x");
    auto s = scheduler.EveryFrame(Record()).AddTo(*go);
    Frames(1);
    world.Destroy(go);
    Frames(1);  // destruction is deferred to the end of the frame
    world.FlushDestroyed();
    Frames(3);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_TRUE(s.disposed());
}

TEST_F(SchedulerLifetime, DelayedInvokeOfADestroyedComponentNeverRuns) {
    auto* go = world.CreateObject("x");
    auto* c = go->AddComponent<Ticker>();
    auto kept = scheduler.After(0.5, Record()).AddTo(*go);
    // The -1 marks a run that must not happen. The object itself lives on, so its own invoke still
    // comes in frame 15, at 0.5 s.
    auto dropped = scheduler.After(0.5, [this] { fired.push_back(-1); }).AddTo(*c);
    world.Destroy(c);
    world.FlushDestroyed();
    Frames(30);
    EXPECT_EQ(fired, (std::vector<int>{15})) << "only the component's own invoke goes with it";
}

// Timer i is due at 1 + i / 30 s, around frame 30 + i. Two in three are disposed, and the
// survivors 0, 3, 6 up to 297 must still come out in due order.
TEST_F(SchedulerTest, ManyDisposedTimersLeaveTheLiveOnesOnTime) {
    std::vector<int> order;
    std::vector<Subscription> subs;
    // Scheduled latest first, so the heap is not simply sorted when the disposed entries go.
    for (int i = 299; i >= 0; --i) subs.push_back(scheduler.After(1 + i / 30.0, [&order, i] { order.push_back(i); }));
    std::vector<int> expected;
    for (int i = 0; i < 300; ++i) {
        // The handles were pushed from timer 299 down to 0, so timer i sits at index 299 - i.
        if (i % 3 == 0)
            expected.push_back(i);
        else
            subs[static_cast<size_t>(299 - i)].Dispose();
    }
    // Due at 2 s, the same moment as timer 30. Being added later, it runs after 30 and before 33,
    // the next survivor, which is why it is inserted before the first value above 30.
    auto replacement = scheduler.After(2, [&order] { order.push_back(1000); });
    Frames(30 + 300);
    expected.insert(std::find_if(expected.begin(), expected.end(), [](int i) { return i > 30; }), 1000);
    EXPECT_EQ(order, expected);
}

// A handle reports disposed once its scheduler is gone, as a default-constructed one does, and
// Dispose on either must do nothing.
TEST_F(SchedulerTest, SubscriptionOutlivesItsScheduler) {
    Subscription s;
    {
        Scheduler local([] { return 0.0; });
        s = local.Every(1, [] {});
    }
    EXPECT_TRUE(s.disposed());
    s.Dispose();
    Subscription empty;
    EXPECT_TRUE(empty.disposed());
    empty.Dispose();
}

struct BadCase {
    const char* name;
    std::function<Subscription(Scheduler&)> schedule;
    const char* message;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class SchedulerBadInput : public SchedulerTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SchedulerBadInput, IsLoggedAndNeverFires) {
    log::Capture capture;
    auto s = GetParam().schedule(scheduler);
    Frames(3);
    EXPECT_TRUE(s.disposed());
    EXPECT_TRUE(capture.Contains(GetParam().message)) << capture.text();
}

// An interval must be positive and finite, so -1 is refused here, whereas After accepts a delay of
// -2 in the timing table and treats it as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SchedulerBadInput,
    ::testing::Values(
        BadCase{"ZeroInterval", [](Scheduler& s) { return s.Every(0, [] {}); }, "positive, finite interval, got 0"},
        BadCase{"NegativeInterval", [](Scheduler& s) { return s.Every(-1, [] {}); }, "got -1"},
        BadCase{"InfiniteInterval", [](Scheduler& s) { return s.Every(INFINITY, [] {}); }, "got inf"},
        BadCase{"NanDelay", [](Scheduler& s) { return s.After(NAN, [] {}); }, "the delay is not a number"},
        BadCase{"EmptyTimer", [](Scheduler& s) { return s.After(1, nullptr); }, "empty callback"},
        BadCase{"EmptyStream", [](Scheduler& s) { return s.EveryFrame(nullptr); }, "empty callback"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
