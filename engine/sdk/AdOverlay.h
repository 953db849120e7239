#pragma once

#include "engine/core/Math.h"
#include "engine/render/RectF.h"
#include "engine/sdk/AdEvents.h"

namespace eng {

class Renderer;

// The ad break as the player sees it, drawn over everything: a dark backdrop, the advertiser's card
// (its animated art, its name and rating, a call-to-action button), a playback bar, the countdown
// and, once the ad lets the viewer go, a close button. Layout in reference pixels, origin top-left.
class AdOverlay {
public:
    enum class Control { None, Close, Action };

    // What is on screen this frame.
    struct View {
        AdFormat format = AdFormat::RewardedVideo;
        int creative = 0;       // which advertiser
        double elapsed = 0;     // seconds played
        double length = 0;      // seconds until a video pays, or until an interstitial may be closed
        bool closable = false;  // the close button is up
    };

    static void Draw(Renderer& renderer, const View& view);
    // The control under a point; the close button only while it is up. Anywhere else the overlay
    // still takes the touch.
    static Control HitTest(Vec2 point, const View& view);

    static constexpr RectF kCloseButton{908, 128, 112, 112};
    static constexpr RectF kActionButton{110, 1500, 860, 140};
};

}  // namespace eng
