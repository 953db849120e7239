/*
 * Tests single tweens on the manager: exact ends, delays, loops, callback order, kill and pause,
 * and what callbacks may do while a tick is running. Most tests build a tween with Linear, which
 * writes into the fixture's value, and then step time with Run or Tick. Handles stay usable after
 * their tween has ended, which the kill tests rely on. Tests that expect log messages capture them
 * and turn quiet logging off again at the end, since it is not tied to a scope.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {

constexpr float kFrame = 1.f / 30;

class TweenTest : public ::testing::Test {
protected:
    void Run(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) tweens.Tick(dt);
    }
    // A linear 0 -> 1 value tween over `duration` seconds writing into value.
    TweenHandle Linear(float duration) {
        return tweens.Value(0.f, 1.f, duration, [this](float v) { value = v; }).SetEase(Ease::Linear);
    }

    TweenManager tweens;
    // Outside the 0..1 range of the Linear tweens, so a test can tell that nothing has been
    // written yet.
    float value = -1;
};

TEST_F(TweenTest, ReachesTheExactEndOnItsLastFrameAndCompletesOnce) {
    int completed = 0;
    auto h = tweens.Value(0.f, 0.7f, 0.3f, [this](float v) { value = v; }).OnComplete([&] { ++completed; });
    // The 0.3 seconds take 9 frames: 8 must stay short of the end and the ninth must hit 0.7
    // exactly, despite rounding in the summed frame times.
    Run(8);
    EXPECT_LT(value, 0.7f);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.IsActive());
    Run(1);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    Run(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, OutQuadIsTheDefaultEase) {
    tweens.Value(0.f, 1.f, 1.f, [this](float v) { value = v; });
    Run(15);
    // Half way through, OutQuad gives 1 - 0.5^2 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenTest, DelayCountsDownBeforeTheTweenStarts) {
    std::vector<int> startFrames;
    int frame = 0;
    Linear(0.5f).SetDelay(0.5f).OnStart([&] { startFrames.push_back(frame); });
    // The callback captures frame by reference, so the loop variable doubles as the clock and the
    // second loop carries on from 15. The delay takes 15 frames: frame 14 is still waiting, frame
    // 15 starts the tween and frame 30 ends it.
    for (frame = 1; frame <= 14; ++frame) tweens.Tick(kFrame);
    EXPECT_EQ(value, -1.f) << "nothing is written during the delay";
    for (; frame <= 30; ++frame) tweens.Tick(kFrame);
    EXPECT_EQ(startFrames, std::vector<int>{15});
    EXPECT_EQ(value, 1.f);
}

// Quarter-second frames are exact in binary, so every loop end lands on a frame.
TEST_F(TweenTest, LoopsShowEachLoopsEndAndReportEverySteps) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> values;  // after each frame
    };
    // A Restart loop shows its end value 1 on its last frame and goes on with 0.25, so 0 is not
    // seen between loops. Yoyo with 3 loops ends at 1, with 2 loops back at 0.
    const Case cases[] = {
        {LoopType::Restart, 3, {0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1}},
        {LoopType::Yoyo, 3, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1}},
        {LoopType::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.size());
        std::vector<size_t> steps;
        size_t frame = 0, completedAt = 0;
        Linear(1).SetLoops(c.loops, c.type).OnStepComplete([&] { steps.push_back(frame); }).OnComplete([&] {
            completedAt = frame;
        });
        for (frame = 1; frame <= c.values.size(); ++frame) {
            tweens.Tick(0.25f);
            EXPECT_EQ(value, c.values[frame - 1]) << "frame " << frame;
        }
        std::vector<size_t> expectedSteps;
        // A loop is 4 frames long, so the steps fall on 4, 8 and so on. The last step shares its
        // frame with the completion.
        for (int i = 1; i <= c.loops; ++i) expectedSteps.push_back(static_cast<size_t>(4 * i));
        EXPECT_EQ(steps, expectedSteps);
        EXPECT_EQ(completedAt, c.values.size());
        EXPECT_EQ(tweens.activeCount(), 0u);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    int steps = 0, completed = 0;
    auto h = Linear(1).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completed;
    });
    // 1000 quarter-second frames are 250 loops of 1 second.
    Run(1000, 0.25f);
    EXPECT_EQ(steps, 250);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(value, 0.f);  // 250 loops: an even number, so back at the start
}

TEST_F(TweenTest, ALongFrameCrossesSeveralLoops) {
    int steps = 0;
    Linear(1).SetLoops(3).OnStepComplete([&] { ++steps; });
    // 2.5 seconds pass the ends of loops 1 and 2 and stop half way through the third, all in one
    // tick.
    tweens.Tick(2.5f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(value, 0.5f);
}

TEST_F(TweenTest, CallbacksComeInOrder) {
    std::vector<std::string> log;
    Linear(0.5f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update " + std::to_string(value)); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); });
    // Two loops need 4 frames; the fifth shows that nothing is reported after "complete". The
    // update lines hold the new value, so it is written before OnUpdate runs, and the loop's step
    // follows its update.
    Run(5, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update 0.500000", "update 1.000000", "step",
                                             "update 0.500000", "update 1.000000", "step", "complete"}));
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    struct Case {
        bool complete;
        int loops;
        LoopType type;
        float expected;
        int completions;
    };
    // A plain kill keeps the value at 0.25 and reports no completion. Completing jumps to where
    // the last loop would end; an endless tween has no last loop and takes the end of a single
    // one.
    const Case cases[] = {
        {false, 1, LoopType::Restart, 0.25f, 0},
        {true, 1, LoopType::Restart, 1.f, 1},
        {true, 2, LoopType::Yoyo, 0.f, 1},  // an even yoyo ends where it began
        {true, -1, LoopType::Restart, 1.f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        int completed = 0;
        auto h = Linear(1).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
        tweens.Tick(0.25f);
        h.Kill(c.complete);
        EXPECT_EQ(value, c.expected);
        EXPECT_FALSE(h.IsActive());
        Run(8, 0.25f);
        // A second kill, now asking for completion, must change neither the value nor the count.
        h.Kill(true);
        EXPECT_EQ(value, c.expected) << "nothing moves after a kill";
        EXPECT_EQ(completed, c.completions);
    }
}

TEST_F(TweenTest, KillWithCompleteBeforeTheFirstTick) {
    int completed = 0;
    auto h = Linear(1).SetDelay(3).OnComplete([&] { ++completed; });
    // Still at the start of the delay, with nothing ticked: the end value is written and the
    // completion reported all the same.
    h.Kill(true);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, PauseHoldsTheTweenUntilPlay) {
    auto h = Linear(1);
    Run(1, 0.25f);
    h.Pause();
    // 2.5 seconds, longer than the whole tween, so any time counted during the pause would show.
    Run(10, 0.25f);
    EXPECT_EQ(value, 0.25f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    Run(1, 0.25f);
    EXPECT_EQ(value, 0.5f);
    EXPECT_TRUE(h.IsPlaying());
}

TEST_F(TweenTest, CallbacksMayKillTweens) {
    float other = -1;
    int laterUpdates = 0, completed = 0;
    // Declared ahead of the callback that captures it by reference, and assigned further down
    // before the first tick.
    TweenHandle later;
    auto self = Linear(1);
    self.OnUpdate([&] {
        // In the first frame value is 0.25 and the callback does nothing. In the second it reaches
        // 0.5 and kills both its own tween and the later one, which has had one update by then.
        if (value < 0.5f) return;
        self.Kill();
        later.Kill();
    });
    later = tweens.Value(0.f, 1.f, 1.f, [&](float v) { other = v; }).OnUpdate([&] { ++laterUpdates; });
    TweenHandle finisher = tweens.Value(0.f, 1.f, 1.f, [](float) {});
    // The tween completes itself from inside its own OnStart; the completion must still be
    // reported once and not again by the running tick.
    finisher.OnStart([&] { finisher.Kill(true); }).OnComplete([&] { ++completed; });
    Run(8, 0.25f);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(laterUpdates, 1) << "killed by an earlier tween in the same tick, so it never moved again";
    EXPECT_GT(other, 0.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, TweensMadeInACallbackStartOnTheNextTick) {
    std::vector<float> made;
    // Enough new tweens to move the manager's storage while it is ticking.
    Linear(0.5f).OnComplete([&] {
        // The 50 tweens are made during the second tick, when the first tween completes. They get
        // their first time in the third tick, which covers their full 0.25 seconds, so each writes
        // 1 exactly once.
        for (int i = 0; i < 50; ++i)
            tweens.Value(0.f, 1.f, 0.25f, [&](float v) { made.push_back(v); }).SetEase(Ease::Linear);
    });
    float after = -1;
    tweens.Value(0.f, 1.f, 1.f, [&](float v) { after = v; }).SetEase(Ease::Linear);
    Run(2, 0.25f);
    EXPECT_TRUE(made.empty()) << "not in the tick that made them";
    // This tween was added after the one with the callback, so it shows that the rest of the tick
    // was still carried out with the manager's storage moved.
    EXPECT_EQ(after, 0.5f) << "the tick went on past the callback";
    Run(1, 0.25f);
    EXPECT_EQ(made, std::vector<float>(50, 1.f));
    // What remains is the 1-second tween, at 0.75 by now.
    EXPECT_EQ(tweens.activeCount(), 1u);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    log::SetQuiet(true);
    log::Capture capture;
    int completed = 0;
    Linear(0.5f).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] { ++completed; });
    Run(2, 0.25f);
    // One message for each of the two updates: the first throw does not remove the callback, and
    // the value and the completion are not affected.
    EXPECT_EQ(capture.Count("[E] tween callback: boom"), 2u);
    EXPECT_EQ(value, 1.f);
    EXPECT_EQ(completed, 1);
    log::SetQuiet(false);
}

TEST_F(TweenTest, HandlesReadEmptyOnceTheirTweenIsGone) {
    TweenHandle empty;
    // Calls on a handle without a tween do nothing and can still be chained.
    EXPECT_FALSE(empty.SetEase(Ease::InBack).Pause().IsActive());
    empty.Kill(true);

    TweenHandle survivor;
    {
        TweenManager scoped;
        survivor = scoped.Value(0.f, 1.f, 1.f, [](float) {});
        EXPECT_TRUE(survivor.IsActive());
    }
    // The manager has been destroyed while the handle lives on, so the handle must notice this
    // rather than reach into the dead manager.
    EXPECT_FALSE(survivor.IsActive());
    survivor.SetLoops(2).Kill(true);
}

TEST_F(TweenTest, BadSettingsAreRefusedWithAWarning) {
    log::SetQuiet(true);
    log::Capture capture;
    // The refused 0 leaves the tween at one loop, which the value of 1 after 4 frames confirms at
    // the end.
    auto h = Linear(1).SetLoops(0);
    EXPECT_TRUE(capture.Contains("[W] tween: loops must be -1 (endless) or at least 1, not 0"));
    tweens.Value(0.f, 1.f, -2.f, [](float) {});
    EXPECT_TRUE(capture.Contains("[W] tween: negative duration -2.000000 treated as 0"));
    // Starts the tween; from here on a delay comes too late and is ignored.
    Run(1, 0.25f);
    h.SetDelay(1);
    EXPECT_TRUE(capture.Contains("[W] tween: SetDelay has no effect once the tween has started"));
    Run(3, 0.25f);
    EXPECT_EQ(value, 1.f) << "one loop, no late delay";
    log::SetQuiet(false);
}

TEST_F(TweenTest, TickingFromACallbackIsRefused) {
    log::SetQuiet(true);
    log::Capture capture;
    Linear(1).OnUpdate([&] { tweens.Tick(1); });
    Run(1, 0.25f);
    EXPECT_TRUE(capture.Contains("[E] tween: Tick called from inside a tween callback"));
    // A nested Tick(1) that took effect would have carried the value on to 1.
    EXPECT_EQ(value, 0.25f);
    log::SetQuiet(false);
}

}  // namespace
}  // namespace eng
