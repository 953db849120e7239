/*
 * Opens SDL's video, a window and its renderer, then translates SDL's event queue into calls on
 * Input. PumpEvents drains the queue through Handle, which passes window events to
 * HandleWindowEvent and touches to HandleFinger, while quit and pause wishes gather in one
 * AppEvents for the caller to act on. Mouse and touch share Input's finger numbers, so each path
 * drops the events SDL synthesises from the other.
 */
#include "engine/render/Window.h"

#include <stdexcept>

#include "engine/log/Log.h"

namespace eng {
namespace {

// The renderer's logical size already maps mouse positions to reference pixels, origin top-left.
Vec2 FromLogical(float x, float y) { return {x, static_cast<float>(Renderer::kReferenceHeight) - y}; }

// Touch positions arrive as fractions of the letterboxed reference screen.
Vec2 FromTouch(float x, float y) {
    // SDL's touch y runs downwards, so a touch at y = 0.25 lands at three quarters of the
    // reference height, counted from the bottom.
    return {x * static_cast<float>(Renderer::kReferenceWidth), (1 - y) * static_cast<float>(Renderer::kReferenceHeight)};
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Options& options) {
    // The constructor is private, which std::make_unique cannot reach. On the early returns below,
    // w takes down whatever has been opened so far.
    std::unique_ptr<Window> w(new Window());
    if (!w->video_.ok) {
        log::Error(std::string("No window: the display cannot be opened: ") + SDL_GetError());
        return nullptr;
    }
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!w->window_) {
        log::Error(std::string("No window: ") + SDL_GetError());
        return nullptr;
    }
    try {
        w->renderer_ = SdlRenderer::CreateForWindow(w->window_.get(), options.renderer);
    } catch (const std::runtime_error& e) {
        log::Error(std::string("No window: ") + e.what());
        return nullptr;
    }
    return w;
}

Window::~Window() {
    // The renderer goes before its window.
    renderer_.reset();
}

uint32_t Window::id() const { return SDL_GetWindowID(window_.get()); }

Window::AppEvents Window::PumpEvents(Input& input) {
    // The wheel movement is a sum over one pump, so it starts from zero each time.
    wheelDelta_ = 0;
    AppEvents app;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input, app);
    return app;
}

void Window::Handle(const SDL_Event& e, Input& input, AppEvents& app) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: app.quit = true; break;
        // Later events overwrite earlier ones: a pause followed by a return within one pump leaves
        // paused at false.
        case SDL_APP_WILLENTERBACKGROUND: app.paused = true; break;
        case SDL_APP_DIDENTERFOREGROUND: app.paused = false; break;
        case SDL_WINDOWEVENT: HandleWindowEvent(e.window, app); break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; they are taken as touches below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // Pairs each Up with a Down for finger 0: a release without a press seen here is
            // ignored, and motion becomes a Move only while this is set.
            mouseHeld_ = true;
            input.Down(0, FromLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vec2 at = FromLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input.Hover(at);
            if (mouseHeld_) input.Move(0, at);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_) break;
            mouseHeld_ = false;
            input.Up(0);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // SDL reports the opposite sign when the system flips scrolling, so a flipped -1
            // becomes +1.
            const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            wheelDelta_ += notches;
            input.Wheel(notches);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(e.tfinger, input); break;
        default: break;
    }
}

void Window::HandleWindowEvent(const SDL_WindowEvent& e, AppEvents& app) const {
    // The event queue is shared by all SDL windows of the process, so events for another window
    // must not quit or pause this one.
    if (e.windowID != id()) return;
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE: app.quit = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: app.paused = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: app.paused = false; break;
        default: break;
    }
}

void Window::HandleFinger(const SDL_TouchFingerEvent& e, Input& input) {
    // Mouse clicks can come back as touches of SDL's mouse device; the mouse is finger 0 already.
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    const Vec2 at = FromTouch(e.x, e.y);
    if (e.type == SDL_FINGERDOWN) {
        // When no number is free the press is dropped, and the finger's later motion and release
        // find no slot and are dropped too.
        if (auto finger = fingers_.Press(e.touchId, e.fingerId)) input.Down(*finger, at);
    } else if (e.type == SDL_FINGERMOTION) {
        if (auto finger = fingers_.Find(e.touchId, e.fingerId)) input.Move(*finger, at);
    } else if (auto finger = fingers_.Release(e.touchId, e.fingerId)) {
        input.Up(*finger);
    }
}

}  // namespace eng
