#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TouchFingers.h"

namespace eng {

// The game's window: resizable, portrait, HiDPI-aware, with its renderer. It turns SDL's events
// into touches (the left mouse button is finger 0, touch fingers 1..9), in reference pixels with
// the origin bottom-left, and into quit and pause requests.
class Window {
public:
    struct Options {
        int width = 540, height = 960;
        std::string title = "Brindlewick";
        SdlRendererOptions renderer;
    };

    // What the events of one pump ask of the application.
    struct AppEvents {
        bool quit = false;
        std::optional<bool> paused;  // the last pause change, if any
    };

    // nullptr, with a log line, when there is no display to open it on.
    static std::unique_ptr<Window> Open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    uint32_t id() const;

    AppEvents PumpEvents(Input& input);
    void PumpEvents(Engine& engine) {
        const AppEvents app = PumpEvents(engine.input());
        if (app.paused) engine.SetPaused(*app.paused);
        if (app.quit) engine.RequestQuit();
    }

    // Mouse wheel movement during the last pump, in wheel notches; positive scrolls up (away from
    // the user) whatever the system's "natural scrolling" setting.
    float wheelDelta() const { return wheelDelta_; }

private:
    Window() = default;
    void Handle(const SDL_Event& e, Input& input, AppEvents& app);
    void HandleWindowEvent(const SDL_WindowEvent& e, AppEvents& app) const;
    void HandleFinger(const SDL_TouchFingerEvent& e, Input& input);

    struct VideoSubsystem {
        VideoSubsystem() : ok(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
        ~VideoSubsystem() {
            if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        bool ok;
    };
    VideoSubsystem video_;  // declared first: it outlives the window and its renderer
    SdlWindowPtr window_;
    std::unique_ptr<SdlRenderer> renderer_;
    TouchFingers fingers_;
    bool mouseHeld_ = false;
    float wheelDelta_ = 0;
};

}  // namespace eng
