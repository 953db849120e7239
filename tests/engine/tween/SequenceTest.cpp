/*
 * Plays sequences of tweens on a hand-driven clock and compares what happened with an expected
 * journal. Member builds a tween that writes into values and notes its start and completion,
 * Journaled adds the sequence's own events, and Run advances frame and ticks the manager. Since
 * journal lines carry the frame number, one comparison covers both order and timing. With
 * quarter-second frames, frame n ends at n * 0.25 seconds.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace eng {
namespace {

// Quarter-second frames, linear members and a journal of "frame name event" lines.
class SequenceTest : public ::testing::Test {
protected:
    // A linear 0 -> 1 tween writing values[name] and journaling its start and completion.
    TweenHandle Member(const std::string& name, float duration) {
        // The map entry appears with the first write, so values.count(name) == 0 proves that the
        // member has not written anything yet. Reading values[name] in a test would create the
        // entry and spoil that check.
        return tweens.Value(0.f, 1.f, duration, [this, name](float v) { values[name] = v; })
            .SetEase(Ease::Linear)
            .OnStart([this, name] { Note(name + " start"); })
            .OnComplete([this, name] { Note(name + " complete"); });
    }
    SequenceHandle Journaled(SequenceHandle s) {
        return s.OnStart([this] { Note("seq start"); })
            .OnStepComplete([this] { Note("seq step"); })
            .OnComplete([this] { Note("seq complete"); });
    }
    void Note(const std::string& what) { journal.push_back(std::to_string(frame) + " " + what); }
    void Run(int frames, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) {
            // Counted up before the tick, so events of the first tick are noted as frame 1.
            ++frame;
            tweens.Tick(dt);
        }
    }

    TweenManager tweens;
    std::map<std::string, float> values;
    std::vector<std::string> journal;
    int frame = 0;
};

// The timeline: a runs from 0 to 1, the interval lasts until 1.5, then b runs to 2.5 and c, joined
// to b's start, to 2. In frames, b and c start on 6, c ends on 8 and b on 10.
TEST_F(SequenceTest, AppendIntervalAndJoinPlaceMembersInTime) {
    Journaled(tweens.Sequence())
        .Append(Member("a", 1))
        .AppendInterval(0.5f)
        .Append(Member("b", 1))
        .Join(Member("c", 0.5f));
    Run(5);
    EXPECT_EQ(values["a"], 1.f);
    EXPECT_EQ(values.count("b"), 0u) << "b waits for the interval";
    Run(1);
    // Frame 6 falls exactly on b's start, so the start value is written in that frame.
    EXPECT_EQ(values["b"], 0.f);
    EXPECT_EQ(values["c"], 0.f);
    Run(1);
    // A quarter second in: 0.25 / 1 for b and 0.25 / 0.5 for c.
    EXPECT_EQ(values["b"], 0.25f);
    EXPECT_EQ(values["c"], 0.5f);
    Run(10);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"1 seq start", "1 a start", "4 a complete", "6 b start", "6 c start",
                                        "8 c complete", "10 b complete", "10 seq step", "10 seq complete"}));
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// Frame times are not exact in binary here; members must still land on their frames.
TEST_F(SequenceTest, MembersLandOnTheirFramesAtThirtyFramesASecond) {
    // At thirty frames a second the boundaries 0.3, 0.5 and 0.8 are frames 9, 15 and 24. Adding up
    // 1/30 in floats can fall just short of them, which would push an event one frame late.
    Journaled(tweens.Sequence()).Append(Member("a", 0.3f)).AppendInterval(0.2f).Append(Member("b", 0.3f));
    Run(24, 1.f / 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 seq start", "1 a start", "9 a complete", "15 b start",
                                                 "24 b complete", "24 seq step", "24 seq complete"}));
    EXPECT_EQ(values["a"], 1.f);
    EXPECT_EQ(values["b"], 1.f);
}

// Before the shift a runs from 0 to 1 and b from 0.5 to 1. PrependInterval moves both by 0.5 and
// the delay by another 0.25, so a starts at 0.75 (frame 3), b at 1.25 (frame 5) and both end at
// 1.75 (frame 7).
TEST_F(SequenceTest, InsertAndPrependShiftTheTimeline) {
    tweens.Sequence()
        .Append(Member("a", 1))
        .Insert(0.5f, Member("b", 0.5f))
        .PrependInterval(0.5f)
        .SetDelay(0.25f);
    Run(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"3 a start", "5 b start", "7 a complete", "7 b complete"}));
}

TEST_F(SequenceTest, RestartLoopsReplayTheMembers) {
    Journaled(tweens.Sequence()).Append(Member("a", 0.5f)).Append(Member("b", 0.5f)).SetLoops(2);
    // One frame into the second loop: a is half way through its 0.5 seconds, and b has gone back
    // from 1 to 0.
    Run(5);
    EXPECT_EQ(values["a"], 0.5f);
    EXPECT_EQ(values["b"], 0.f) << "rewound to its start";
    Run(3);
    // Members note their start in the first loop alone, but their completion in both. On frame 2,
    // a completes before b starts.
    EXPECT_EQ(journal, (std::vector<std::string>{"1 seq start", "1 a start", "2 a complete", "2 b start",
                                                 "4 b complete", "4 seq step", "6 a complete", "8 b complete",
                                                 "8 seq step", "8 seq complete"}));
}

TEST_F(SequenceTest, YoyoPlaysBackwardsWithMembersSilent) {
    Journaled(tweens.Sequence())
        .Append(Member("a", 0.5f))
        .Append(Member("b", 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    // The way back begins at 1 second; a quarter second later the position is 0.75, half way
    // through b and still past the end of a.
    Run(5);
    EXPECT_EQ(values["a"], 1.f);
    EXPECT_EQ(values["b"], 0.5f);
    Run(3);
    EXPECT_EQ(values["a"], 0.f);
    EXPECT_EQ(values["b"], 0.f);
    // The backward pass adds no member lines, but the sequence still reports its step and
    // completion on frame 8.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"1 seq start", "1 a start", "2 a complete", "2 b start",
                                        "4 b complete", "4 seq step", "8 seq step", "8 seq complete"}));
}

TEST_F(SequenceTest, EndlessSequencesNeverComplete) {
    auto s = Journaled(tweens.Sequence()).Append(Member("a", 0.5f)).AppendInterval(0.5f).SetLoops(-1);
    // 400 frames are 100 loops of four frames. The last loop covers frames 397 to 400, so its a
    // completes on 398.
    Run(400);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(journal.back(), "400 seq step");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "398 a complete"), 1);
}

TEST_F(SequenceTest, ALongFrameStillFiresEveryMemberInOrder) {
    Journaled(tweens.Sequence()).Append(Member("a", 1)).Append(Member("b", 1)).SetLoops(2);
    // Set by hand because the test calls Tick directly and not through Run. One tick of 10 seconds
    // covers both 2-second loops, so the whole journal belongs to frame 1.
    frame = 1;
    tweens.Tick(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 seq start", "1 a start", "1 a complete", "1 b start",
                                                 "1 b complete", "1 seq step", "1 a complete", "1 b complete",
                                                 "1 seq step", "1 seq complete"}));
    EXPECT_EQ(values["a"], 1.f);
    EXPECT_EQ(values["b"], 1.f);
}

TEST_F(SequenceTest, MembersStartFromWhereThePreviousOneEnded) {
    Vec3 p{};
    auto move = [&](Vec3 to) {
        // The getter is read when a member starts, not when it is built. The second move therefore
        // runs from 4 to 0 and stands at 2 after 1.5 seconds; read at build time, it would run
        // from 0 to 0.
        return tweens.To([&] { return p.x; }, [&](float x) { p.x = x; }, to.x, 1).SetEase(Ease::Linear);
    };
    tweens.Sequence().Append(move({4, 0, 0})).Append(move({0, 0, 0}));
    Run(6);
    EXPECT_EQ(p.x, 2.f);
}

// The inner sequence lasts 1 second and c another 0.5, so an outer loop takes 6 frames. The second
// loop's completions come 6 frames after the first's: 2, 4, 6 become 8, 10, 12.
TEST_F(SequenceTest, NestedSequencesPlayAsOneMember) {
    auto inner = tweens.Sequence().Append(Member("a", 0.5f)).Append(Member("b", 0.5f));
    tweens.Sequence().Append(inner).Append(Member("c", 0.5f)).SetLoops(2);
    Run(12);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"1 a start", "2 a complete", "2 b start", "4 b complete", "4 c start",
                                        "6 c complete", "8 a complete", "10 b complete", "12 c complete"}));
}

TEST_F(SequenceTest, KillWithCompleteSetsEveryMembersEndSilently) {
    int completed = 0;
    auto s = tweens.Sequence().Append(Member("a", 1)).Append(Member("b", 1)).OnComplete([&] { ++completed; });
    Run(1);
    // At 0.25 seconds b has not started, yet it gets its end value too. The sequence's own
    // OnComplete runs once, while the members' callbacks stay silent.
    s.Kill(true);
    EXPECT_EQ(values["a"], 1.f);
    EXPECT_EQ(values["b"], 1.f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"1 a start"}));
    Run(10);
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, AMemberCanKillItsSequence) {
    // Declared on its own line so that the member's callback can capture the handle by reference.
    // The kill comes at 0.5 seconds, the very moment b would start, and must stop b from writing
    // anything.
    SequenceHandle s = tweens.Sequence();
    s.Append(Member("a", 0.5f).OnComplete([&] { s.Kill(); })).Append(Member("b", 0.5f));
    Run(6);
    EXPECT_EQ(values.count("b"), 0u);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, BadPlacementsAreRefusedWithAWarning) {
    log::SetQuiet(true);
    log::Capture capture;
    auto running = Member("running", 1);
    // Ticked before member is created, so running has started while member has not.
    Run(1);
    auto member = Member("member", 1);
    auto s = tweens.Sequence().Append(member);
    struct Case {
        std::function<void()> act;
        const char* message;
    };
    // The order matters: s must not have started for the Join and SetEase cases. The "late" case
    // ticks once, which starts s and its member, and the SetLoops case after it relies on that.
    const Case cases[] = {
        {[&] { tweens.Sequence().Append(member); },
         "[W] tween: a sequence cannot take a tween that is already in a sequence"},
        {[&] { tweens.Sequence().Append(running); },
         "[W] tween: a sequence cannot take a tween that is already running"},
        {[&] { tweens.Sequence().Append(TweenHandle{}); },
         "[W] tween: a sequence cannot take a tween that has ended"},
        {[&] { s.Join(s); }, "[W] tween: a sequence cannot take a tween that contains it"},
        {[&] { tweens.Sequence().AppendInterval(-1); },
         "[W] tween: negative time -1.000000 in a sequence treated as 0"},
        {[&] { s.SetEase(Ease::InBack); },
         "[W] tween: a sequence plays its members' eases; SetEase on it has no effect"},
        {[&] {
             Run(1);
             s.Append(Member("late", 1));
         },
         "[W] tween: a sequence cannot change once it has started"},
        {[&] { member.SetLoops(3); }, "[W] tween: SetLoops has no effect once the tween has started"},
    };
    for (const auto& c : cases) {
        // Without this, a message from an earlier case could satisfy the check.
        capture.Clear();
        c.act();
        EXPECT_TRUE(capture.Contains(c.message)) << c.message << "\n got: " << capture.text();
    }
    // The refused calls must leave s playable: with the tick inside the "late" case this makes 5
    // frames, enough for its 1-second member.
    Run(4);
    EXPECT_EQ(values["member"], 1.f);
    log::SetQuiet(false);
}

TEST_F(SequenceTest, AnEndlessMemberPlaysOnce) {
    log::SetQuiet(true);
    log::Capture capture;
    // If a looped forever, b would not get its turn. Played once, a ends at 0.5 seconds and b at
    // 1, on frame 4.
    auto s = tweens.Sequence().Append(Member("a", 0.5f).SetLoops(-1)).Append(Member("b", 0.5f));
    Run(4);
    EXPECT_TRUE(capture.Contains("[W] tween: an endless tween inside a sequence plays once"));
    EXPECT_EQ(values["b"], 1.f);
    EXPECT_FALSE(s.IsActive());
    log::SetQuiet(false);
}

}  // namespace
}  // namespace eng
