/*
 * Feeds scripted finger events to an Input and checks what can be read back each frame: touch
 * phases, merged moves, the mouse that follows finger 0, hits on the UI, and the touches withheld
 * during a capture. Events go in between frames and take effect with a later BeginFrame, often the
 * next one. The phase tests turn each frame into a string such as "0:Began 1:Moved" and compare a
 * whole script with a list of those. State read after EndFrame is still that of the last frame
 * begun.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

// One injected event of a test script.
struct Ev {
    char kind;  // 'd'own, 'm'ove, 'u'p, 'c'ancel
    int finger;
    Vec2 at;
};
Ev D(int f, float x = 0, float y = 0) { return {'d', f, {x, y}}; }
Ev M(int f, float x, float y) { return {'m', f, {x, y}}; }
Ev U(int f) { return {'u', f, {}}; }
Ev C(int f) { return {'c', f, {}}; }

void Inject(Input& in, const std::vector<Ev>& events) {
    for (const Ev& e : events) {
        switch (e.kind) {
            case 'd': in.Down(e.finger, e.at); break;
            case 'm': in.Move(e.finger, e.at); break;
            case 'u': in.Up(e.finger); break;
            // Stands for 'c', but a mistyped kind in a script would end up as a cancel too.
            default: in.Cancel(e.finger); break;
        }
    }
}

const char* Name(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    // Reached for a value outside the five phases; no script expects a "?", so it would fail the
    // comparison.
    return "?";
}

// "0:Began 1:Moved": this frame's touches in list order.
std::string Describe(const Input& in) {
    // Stays empty when there are no touches, which is why scripts write such a frame as "".
    std::string out;
    for (const Touch& t : in.touches()) {
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId) + ':' + Name(t.phase);
    }
    return out;
}

// Runs one frame per entry: inject its events, then BeginFrame.
std::vector<std::string> RunFrames(Input& in, const std::vector<std::vector<Ev>>& frames) {
    std::vector<std::string> seen;
    for (const auto& events : frames) {
        Inject(in, events);
        in.BeginFrame();
        // Taken after BeginFrame and before EndFrame, the stretch in which a game would read its
        // touches.
        seen.push_back(Describe(in));
        in.EndFrame();
    }
    return seen;
}

// Entry i of expected belongs to entry i of frames, so both need the same length, with "" for a
// frame without touches.
struct PhaseCase {
    const char* name;
    std::vector<std::vector<Ev>> frames;
    std::vector<std::string> expected;
    // GoogleTest finds this through the argument's type and prints the case's name when it fails.
    friend void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }
};

class InputPhases : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(InputPhases, FollowTheScript) {
    Input in;
    EXPECT_EQ(RunFrames(in, GetParam().frames), GetParam().expected);
}

// A finger shows one phase per frame, so events that don't fit wait their turn: down, up, down, up
// in a single frame comes out as Began, Ended, Began, Ended over four. A move followed by an up
// shows just Ended. The lambda at the end makes the names part of the test names, so they must be
// unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Scripts, InputPhases,
    ::testing::Values(
        PhaseCase{"Tap", {{D(0)}, {}, {U(0)}, {}}, {"0:Began", "0:Stationary", "0:Ended", ""}},
        PhaseCase{"Drag",
                  {{D(0)}, {M(0, 5, 0)}, {M(0, 6, 0), M(0, 9, 0)}, {}, {U(0)}, {}},
                  {"0:Began", "0:Moved", "0:Moved", "0:Stationary", "0:Ended", ""}},
        PhaseCase{"SameFrameTap", {{D(0), U(0)}, {}, {}}, {"0:Began", "0:Ended", ""}},
        PhaseCase{"SameFrameDoubleTap", {{D(0), U(0), D(0), U(0)}, {}, {}, {}, {}},
                  {"0:Began", "0:Ended", "0:Began", "0:Ended", ""}},
        PhaseCase{"MoveRightAfterDownShowsNextFrame", {{D(0), M(0, 5, 5)}, {}}, {"0:Began", "0:Moved"}},
        PhaseCase{"MoveThenUpInOneFrame", {{D(0)}, {M(0, 5, 5), U(0)}, {}}, {"0:Began", "0:Ended", ""}},
        PhaseCase{"Cancel", {{D(0)}, {C(0)}, {}}, {"0:Began", "0:Canceled", ""}},
        PhaseCase{"DownOnAHeldFingerIsAMove", {{D(0)}, {D(0, 3, 3)}, {}}, {"0:Began", "0:Moved", "0:Stationary"}},
        PhaseCase{"UnknownFingerIsIgnored", {{M(4, 1, 1), U(4), C(4)}, {}}, {"", ""}},
        PhaseCase{"TwoFingers",
                  {{D(0), D(1)}, {M(1, 2, 2)}, {U(0)}, {}, {U(1)}, {}},
                  {"0:Began 1:Began", "0:Stationary 1:Moved", "0:Ended 1:Stationary", "1:Stationary",
                   "1:Ended", ""}},
        PhaseCase{"ListKeepsDownOrder", {{D(1)}, {D(0)}, {U(1)}, {D(1)}},
                  {"1:Began", "1:Stationary 0:Began", "1:Ended 0:Stationary", "0:Stationary 1:Began"}},
        PhaseCase{"OneFingerWaitingDoesNotHoldBackAnother", {{D(0), U(0), D(1)}, {}},
                  {"0:Began 1:Began", "0:Ended 1:Stationary"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, MovesInOneFrameCollapseIntoOneDelta) {
    Input in;
    in.Down(0, {10, 10});
    in.BeginFrame();
    in.Move(0, {20, 10});
    in.Move(0, {35, 12});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).position, Vec2(35, 12));
    // Measured from the position of the last frame, not from the last event: 35 - 10 and 12 - 10,
    // with the stop at 20 skipped over.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(25, 2));
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(0, 0));
}

TEST(Input, TouchesTheFrameItStartsDoNotMoveBeforeTheyAreSeen) {
    Input in;
    in.Down(0, {10, 10});
    // The down takes up this frame, so the move waits for the next, where the delta is 40 - 10 =
    // 30.
    in.Move(0, {40, 10});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).position, Vec2(10, 10));
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(0, 0));
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(30, 0));
}

struct MouseFrame {
    bool down, held, up;
    Vec2 position;
};

TEST(Input, FingerZeroIsTheMouse) {
    Input in;
    const std::vector<std::vector<Ev>> script{{D(0, 100, 200), D(1, 9, 9)}, {M(0, 150, 250)}, {U(0)}, {}};
    // Down and held are true together in the first frame, while in the frame of the lift held is
    // already false. An up carries no position, so the mouse stays at the last one, 150 by 250.
    const std::vector<MouseFrame> expected{
        {true, true, false, {100, 200}},
        {false, true, false, {150, 250}},
        {false, false, true, {150, 250}},
        {false, false, false, {150, 250}},
    };
    for (size_t i = 0; i < script.size(); ++i) {
        Inject(in, script[i]);
        in.BeginFrame();
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(in.GetMouseButtonDown(0), expected[i].down);
        EXPECT_EQ(in.GetMouseButton(0), expected[i].held);
        EXPECT_EQ(in.GetMouseButtonUp(0), expected[i].up);
        EXPECT_EQ(in.mousePosition(), expected[i].position);
        EXPECT_FALSE(in.GetMouseButtonDown(1) || in.GetMouseButton(1) || in.GetMouseButtonUp(1));
        in.EndFrame();
    }
}

TEST(Input, CanceledMouseCountsAsUp) {
    Input in;
    RunFrames(in, {{D(0)}, {C(0)}});
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));
}

TEST(Input, OtherFingersAreNotTheMouse) {
    Input in;
    RunFrames(in, {{D(1, 5, 5)}});
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.mousePosition(), Vec2(0, 0));
}

TEST(Input, PointerOverUiTestsTheFingersCurrentPosition) {
    Input in;
    EXPECT_FALSE(in.IsPointerOverUI(0)) << "no finger";
    RunFrames(in, {{D(0, 50, 50), D(1, 500, 50)}});
    EXPECT_FALSE(in.IsPointerOverUI(0)) << "no hit test";

    ComponentRegistry registry;
    World world{registry};
    GameObject* panel = world.CreateObject("panel");
    // Notes each point the picker is asked about, so repeated questions in one frame would show up
    // as extra entries.
    std::vector<Vec2> asked;
    in.SetUiPicker([&](Vec2 p) {
        asked.push_back(p);
        // Things left of x = 100 count as UI: finger 0 at 50 hits the panel and finger 1 at 500
        // misses it.
        return p.x < 100 ? panel : nullptr;
    });
    EXPECT_TRUE(in.IsPointerOverUI(0));
    EXPECT_FALSE(in.IsPointerOverUI(1));
    EXPECT_FALSE(in.IsPointerOverUI(2)) << "finger 2 is not down";
    EXPECT_EQ(in.UiElementUnder(in.GetTouch(0)), panel);
    EXPECT_FALSE(in.IsPointerOverUI(1));
    EXPECT_EQ(asked, (std::vector<Vec2>{{50, 50}, {500, 50}})) << "each finger is looked up once a frame";

    in.Move(0, {500, 60});
    EXPECT_TRUE(in.IsPointerOverUI(0)) << "a queued move lands only with the next frame";
    in.BeginFrame();
    EXPECT_FALSE(in.IsPointerOverUI(0));

    // The move and the lift land in the same frame, so the finger ends at its new place, x = 20,
    // over the panel.
    in.Move(1, {20, 20});
    in.Up(1);
    in.BeginFrame();
    EXPECT_TRUE(in.IsPointerOverUI(1)) << "the frame a finger lifts is when a tap lands";
    in.BeginFrame();
    EXPECT_FALSE(in.IsPointerOverUI(1));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// The capture as an overlay uses it: set between frames, read by the next BeginFrame.
TEST(InputCapture, TheGameLosesItsFingersAndGetsNoNewOnes) {
    Input in;
    const std::vector<std::string> seen = [&] {
        std::vector<std::string> frames;
        auto frame = [&](const std::vector<Ev>& events) {
            Inject(in, events);
            in.BeginFrame();
            frames.push_back(Describe(in));
        };
        frame({D(1), D(2)});
        // Fingers 1 and 2 are known to the game by now, so it must be told they are gone. Both
        // read Canceled in the next frame, even though 2 really lifts in it.
        in.SetCaptured(true);
        frame({D(0), U(2)});  // 1 held, 2 lifts as the capture lands, 0 is the overlay's
        frame({});
        frame({U(0)});
        in.SetCaptured(false);
        frame({D(3)});  // 1 is still held from before: it stays withheld
        frame({U(1)});
        // Finger 1 has lifted since the capture ended, so this press is a new one and counts. It
        // is listed after 3, which went down earlier.
        frame({D(1)});
        return frames;
    }();
    EXPECT_EQ(seen, (std::vector<std::string>{"1:Began 2:Began", "1:Canceled 2:Canceled", "", "", "3:Began",
                                              "3:Stationary", "3:Stationary 1:Began"}));
}

TEST(InputCapture, TheOverlaySeesEveryFingerAndTheMouseAndWheelGoQuiet) {
    Input in;
    in.SetCaptured(true);
    in.Down(0, {5, 5});
    in.Wheel(3);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.wheelDelta(), 0);
    // An ASSERT, since the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(in.rawTouches().size(), 1u);
    EXPECT_EQ(in.rawTouches()[0].phase, TouchPhase::Began);
    EXPECT_FALSE(in.IsPointerOverUI(0));
    in.Up(0);
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonUp(0)) << "the tap ended on the overlay";
    EXPECT_EQ(in.rawTouches()[0].phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace eng
