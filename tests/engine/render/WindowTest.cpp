/*
 * Opens a real window and checks what its event handling passes on: touches in Input, the wheel,
 * and the quit and pause results. The helpers queue SDL events, and Pump lets the window drain
 * them into the fixture's Input and then begins an input frame. A test therefore pushes, pumps and
 * reads, and a button or finger left down carries over to the next pump. The last test resizes the
 * window and reads raw output pixels to find the bars around the frame.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/log/Log.h"
#include "engine/render/Window.h"

namespace eng {
namespace {

// Needs a display (or SDL_VIDEODRIVER=offscreen); skipped without one. Events are pushed into SDL's
// queue, so they take the same path as real ones, the renderer's mapping to logical pixels included.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            GTEST_SKIP() << "no display";
        // SDL's software renderer on a plain framebuffer keeps GPU drivers, and the leaks the
        // sanitizer finds in them, out of the test.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Both hints have to be set before Window::Open, as SDL consults them while it sets up the
        // renderer and its framebuffer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        log::SetQuiet(true);
        window = Window::Open({});
        log::SetQuiet(false);
        // Skipping in SetUp keeps the test body from running, so the tests can use the window
        // without a null check. Quiet mode is already off again by now, whichever way this goes.
        if (!window) GTEST_SKIP() << "no window can be opened here";
        SDL_PumpEvents();
        // Opening a window queues events of its own, such as focus changes, which would show up as
        // pause results. They are collected and dropped so that a test starts with an empty queue.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // SDL copies the event into its queue. A result of 0 would mean that a filter dropped it, so
    // only 1 passes.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // The values follow the field order of SDL's struct. The button state stays 0 even
            // during a drag, so the event itself does not say that a button is held.
            e.motion = {type, 0, window->id(), which, 0, x, y, 0, 0};
        } else {
            e.button = {type, 0, window->id(), which, button, Uint8(type == SDL_MOUSEBUTTONDOWN), 1, 0, x, y};
        }
        Push(e);
    }

    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        // The position is a fraction of the window, from 0 to 1 with y pointing down, unlike the
        // whole pixels of mouse events. The touch device is 7 throughout, so fingers differ by
        // their id alone.
        e.tfinger = {type, 0, 7, finger, x, y, 0, 0, 1, window->id()};
        Push(e);
    }

    void WindowEvent(Uint8 event) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.windowID = window->id();
        e.window.event = event;
        Push(e);
    }

    // Where a window point lands in reference pixels, origin bottom-left.
    Vec2 Expected(int x, int y) {
        float lx = 0, ly = 0;
        SDL_RenderWindowToLogical(window->renderer().sdl(), x, y, &lx, &ly);
        // SDL counts y down from the top and Input counts it up from the bottom: a logical y of
        // 480 becomes 1440.
        return {lx, 1920 - ly};
    }

    Window::AppEvents Pump() {
        auto app = window->PumpEvents(input);
        input.BeginFrame();
        return app;
    }

    std::unique_ptr<Window> window;
    Input input;
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    // Where the window is smaller than the reference frame, one window pixel spans several
    // reference pixels, so rounding needs some room.
    EXPECT_NEAR(actual.x, expected.x, 2.5f);
    EXPECT_NEAR(actual.y, expected.y, 2.5f);
}

TEST_F(WindowTest, LeftMouseButtonIsFingerZeroInReferencePixels) {
    Mouse(SDL_MOUSEMOTION, 10, 10);  // moves without a button do not touch
    Mouse(SDL_MOUSEBUTTONDOWN, 54, 96, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEBUTTONDOWN, 54, 96);
    Pump();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    ExpectNear(input.GetTouch(0).position, Expected(54, 96));

    // The button is still down from the pump before, so this motion is a drag. The press after it
    // must neither add a second touch nor turn the phase back to Began.
    Mouse(SDL_MOUSEMOTION, 270, 480);
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // a touch seen as a mouse
    Pump();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    ExpectNear(input.GetTouch(0).position, Expected(270, 480));

    Mouse(SDL_MOUSEBUTTONUP, 270, 480);
    Pump();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST_F(WindowTest, TouchFingersAreNumberedFromOne) {
    // The large ids are mapped to 1 and 2, as 0 belongs to the mouse.
    Finger(SDL_FINGERDOWN, 1000, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 2000, 0.5f, 0.5f);
    Pump();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    // The middle of the window is the middle of the letterboxed reference screen.
    ExpectNear(input.GetTouch(0).position, {540, 960});

    Finger(SDL_FINGERUP, 1000, 0.5f, 0.5f);
    Pump();
    Finger(SDL_FINGERDOWN, 3000, 0.5f, 0.5f);
    Finger(SDL_FINGERMOTION, 2000, 0.5f, 0.25f);
    Pump();
    ASSERT_EQ(input.touchCount(), 2);
    // The finger that stayed down is listed before the new one, so a touch's index and its finger
    // number differ here.
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_GT(input.GetTouch(0).position.y, 960) << "up the screen is up in reference pixels";
    EXPECT_EQ(input.GetTouch(1).fingerId, 1) << "the lifted finger's number is reused";
}

TEST_F(WindowTest, WheelQuitAndPauseEvents) {
    SDL_Event wheel{};
    wheel.wheel = {SDL_MOUSEWHEEL, 0, window->id(), 0, 0, 2, SDL_MOUSEWHEEL_NORMAL, 0, 2.f, 0, 0};
    Push(wheel);
    auto app = Pump();
    EXPECT_FLOAT_EQ(window->wheelDelta(), 2.f);
    EXPECT_FALSE(app.quit);
    // Empty means that no pause or resume came in this pump, which is not the same as false, a
    // resume.
    EXPECT_FALSE(app.paused.has_value());
    Pump();
    EXPECT_FLOAT_EQ(window->wheelDelta(), 0.f) << "the wheel counts per pump";

    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Pump().paused, true);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(Pump().paused, false) << "the last change wins";

    // Closing the window and SDL's own quit event are separate events, and either has to end the
    // game.
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(Pump().quit);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(Pump().quit);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// The 1080x1920 reference frame keeps its shape in any window: bars fill what is left over.
TEST_F(WindowTest, ResizingLetterboxesTheReferenceFrame) {
    struct Case {
        int w, h;
        bool barsAtSides;
    };
    // The scale is the smaller of the two ratios. At 900x900 it is 900 / 1920, which makes the
    // frame about 506 wide and leaves bars of about 197 at the sides. At 400x1000 it is 400 /
    // 1080, which makes it about 711 high with bars of about 144 above and below.
    for (Case c : {Case{900, 900, true}, Case{400, 1000, false}}) {
        SDL_Window* sdlWindow = SDL_GetWindowFromID(window->id());
        SDL_SetWindowSize(sdlWindow, c.w, c.h);
        SDL_PumpEvents();
        // The resize has to be handled before drawing, so that the frame is fitted to the new
        // size.
        window->PumpEvents(input);
        SdlRenderer& r = window->renderer();
        r.Begin(Color{0, 0, 0, 255});
        r.FillRect({0, 0, 1080, 1920}, Color{255, 0, 0, 255});
        int ow = 0, oh = 0;
        // The real output size is asked for, since the system may not grant the size requested.
        SDL_GetRendererOutputSize(r.sdl(), &ow, &oh);
        // Read the output unscaled: reset the logical size only for the read.
        std::vector<Uint32> px(static_cast<size_t>(ow) * static_cast<size_t>(oh));
        SDL_RenderSetLogicalSize(r.sdl(), 0, 0);
        ASSERT_EQ(SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), ow * 4), 0) << SDL_GetError();
        // Put back before the frame ends, so that the next case draws in reference pixels again.
        SDL_RenderSetLogicalSize(r.sdl(), 1080, 1920);
        r.End();
        // The mask drops alpha, leaving 0xFF0000 for the red frame and 0 for a black bar.
        auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * static_cast<size_t>(ow) + static_cast<size_t>(x)] & 0xFFFFFF; };
        EXPECT_EQ(at(ow / 2, oh / 2), 0xFF0000u) << c.w << "x" << c.h;
        if (c.barsAtSides) {
            EXPECT_EQ(at(2, oh / 2), 0u) << "left bar";
            EXPECT_EQ(at(ow - 3, oh / 2), 0u) << "right bar";
            EXPECT_EQ(at(ow / 2, 2), 0xFF0000u) << "the frame reaches the top";
        } else {
            EXPECT_EQ(at(ow / 2, 2), 0u) << "top bar";
            EXPECT_EQ(at(ow / 2, oh - 3), 0u) << "bottom bar";
            EXPECT_EQ(at(2, oh / 2), 0xFF0000u) << "the frame reaches the sides";
        }
    }
}

}  // namespace
}  // namespace eng
