/*
 * Paints one frame of an ad from a View and maps points to its buttons, keeping no state between
 * calls. Layers go back to front, backdrop, card, then top bar, so a later shape covers an earlier
 * one. Draw and HitTest share the button rectangles and the closable flag, so a change to either
 * affects both. The countdown, playback bar and button pulse are computed from the elapsed time
 * and stand still when it does.
 */
#include "engine/sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/sdk/AdCreative.h"

namespace eng {
namespace {

constexpr RectF kScreen{0, 0, Renderer::kReferenceWidth, Renderer::kReferenceHeight};
constexpr RectF kCard{60, 270, 960, 1420};
constexpr RectF kArt{kCard.x, kCard.y, kCard.w, 900};
constexpr float kCardRadius = 44;
const Color kGold{0xFF, 0xD5, 0x4A, 255};

// Left and top edges count as inside, right and bottom as outside: on the close button x = 908
// hits and x = 1020 misses.
bool Inside(RectF r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

TextStyle Text(float size, Color color, TextStyle::Align align = TextStyle::Left) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.align = align;
    s.valign = TextStyle::Middle;
    return s;
}

TextStyle Outlined(float size, Color color, Color outline) {
    TextStyle s = Text(size, color, TextStyle::Center);
    s.outline = 4;
    s.outlineColor = outline;
    return s;
}

// Alpha is kept and fractions are cut off: a channel of 101 becomes 60.
Color Darker(Color c) {
    return {static_cast<uint8_t>(c.r * 0.6), static_cast<uint8_t>(c.g * 0.6), static_cast<uint8_t>(c.b * 0.6), c.a};
}

void DrawTopBar(Renderer& r, const AdOverlay::View& v) {
    r.FillRoundedRect({60, 152, 100, 64}, 18, kGold);
    r.DrawText("Ad", {60, 152, 100, 64}, Text(38, Color::Hex("#3A2A00"), TextStyle::Center));
    r.DrawText("Sponsored", {180, 152, 300, 64}, Text(34, Color::White().WithAlpha(220)));

    // Held at zero because elapsed runs past length during the end card. Rounding up below makes
    // 3.8 seconds read 4 and 0.2 read 1, so a running countdown does not show 0.
    const double left = std::max(0.0, v.length - v.elapsed);
    std::string count;
    Color ink = Color::White();
    if (v.format == AdFormat::RewardedVideo) {
        count = left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) : "Reward earned!";
        if (left <= 0) ink = kGold;
    } else if (left > 0) {
        count = "Close in " + std::to_string(static_cast<int>(std::ceil(left)));
    }
    // The text stays empty for an interstitial whose wait is over, and then no pill is drawn.
    if (!count.empty()) {
        const float w = 420;
        // The pill makes room for the close button: x is 908 - 24 - 420 = 464 while it is up,
        // otherwise 60 + 960 - 420 = 600, flush with the card's right edge. A CloseEarly ad shows
        // both at once.
        const float x = v.closable ? AdOverlay::kCloseButton.x - 24 - w : kCard.x + kCard.w - w;
        r.FillRoundedRect({x - 3, 137, w + 6, 94}, 47, Color::White().WithAlpha(70));
        r.FillRoundedRect({x, 140, w, 88}, 44, Color::Black().WithAlpha(190));
        r.DrawText(count, {x, 140, w, 88}, Text(44, ink, TextStyle::Center));
    }
    if (!v.closable) return;
    const RectF b = AdOverlay::kCloseButton;
    const float cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    // A radius of half the width makes a disc; the 96-wide disc inside it leaves a white rim of 8.
    r.FillRoundedRect(b, b.w / 2, Color::White());
    r.FillRoundedRect({cx - 48, cy - 48, 96, 96}, 48, Color::Hex("#263238"));
    r.DrawText("\xC3\x97", {b.x, b.y - 6, b.w, b.h}, Text(84, Color::White(), TextStyle::Center));
}

void DrawCard(Renderer& r, const AdOverlay::View& v, const AdCreative& ad) {
    r.FillRoundedRect({kCard.x, kCard.y + 14, kCard.w, kCard.h}, kCardRadius, Color::Black().WithAlpha(120));
    r.FillRoundedRect(kCard, kCardRadius, Color::White());
    // The art fills the card's top: rounded above, square where it meets the white part below.
    r.FillRoundedRect({kArt.x, kArt.y, kArt.w, kCardRadius * 2}, kCardRadius, ad.skyTop);
    // The strip above is 88 high and the art starts halfway down it, at y = 314, covering its
    // lower rounded corners. Both begin with skyTop, which hides the join.
    const RectF art{kArt.x, kArt.y + kCardRadius, kArt.w, kArt.h - kCardRadius};
    AdCreative::Gradient(r, art, ad.skyTop, ad.skyBottom);
    ad.drawArt(r, art, v.elapsed);
    r.DrawText(ad.headline, {kArt.x, kArt.y + 60, kArt.w, 120}, Outlined(96, Color::White(), Darker(ad.accent)));
    r.DrawText(ad.tagline, {kArt.x, kArt.y + 176, kArt.w, 60}, Outlined(44, Color::White(), Darker(ad.accent)));

    // A zero length counts as finished instead of dividing by zero, and the clamp keeps the bar
    // full on the end card. At 3 of 5 seconds it fills 576 of 960.
    const double progress = v.length > 0 ? std::clamp(v.elapsed / v.length, 0.0, 1.0) : 1.0;
    const float barY = kArt.y + kArt.h - 14;
    r.FillRect({kArt.x, barY, kArt.w, 14}, Color::Black().WithAlpha(110));
    r.FillRect({kArt.x, barY, kArt.w * static_cast<float>(progress), 14}, kGold);

    const float infoY = kArt.y + kArt.h + 40;
    r.FillRoundedRect({110, infoY, 170, 170}, 40, ad.accent);
    r.DrawText(ad.iconText, {110, infoY, 170, 170}, Outlined(70, Color::White(), Darker(ad.accent)));
    r.DrawText(ad.appName, {310, infoY + 6, 680, 64}, Text(50, Color::Hex("#222222")));
    r.DrawText(ad.details, {310, infoY + 70, 680, 46}, Text(34, Color::Hex("#7A7A7A")));
    r.DrawText("\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85\xE2\x98\x85  4.8", {310, infoY + 120, 680, 50},
               Text(38, Color::Hex("#FFB300")));
    const bool paid = v.format == AdFormat::RewardedVideo && v.elapsed >= v.length;
    const char* hint = v.format == AdFormat::Interstitial ? "Your game continues right after this"
                       : paid                             ? "Tap \xC3\x97 to return to your game"
                                                          : "Watch to the end to earn your reward";
    r.DrawText(hint, {110, infoY + 200, 860, 50}, Text(34, Color::Hex("#555555")));

    // The call to action breathes gently, as store ads do.
    const float pulse = static_cast<float>(std::sin(v.elapsed * 4.0) * 8.0);
    const RectF a = AdOverlay::kActionButton;
    const RectF button{a.x - pulse, a.y - pulse / 2, a.w + 2 * pulse, a.h + pulse};
    r.FillRoundedRect({button.x, button.y + 12, button.w, button.h}, button.h / 2, Darker(ad.accent));
    r.FillRoundedRect(button, button.h / 2, ad.accent);
    r.DrawText(ad.action, button, Outlined(60, Color::White(), Darker(ad.accent)));
}

}  // namespace

void AdOverlay::Draw(Renderer& renderer, const View& view) {
    renderer.FillRect(kScreen, Color{0x0B, 0x0F, 0x1A, 228});
    DrawCard(renderer, view, AdCreative::At(view.creative));
    DrawTopBar(renderer, view);
    renderer.DrawText("Ads keep Brindlewick free to play", {0, kCard.y + kCard.h + 40, kScreen.w, 50},
                      Text(32, Color::White().WithAlpha(150), TextStyle::Center));
}

AdOverlay::Control AdOverlay::HitTest(Vec2 point, const View& view) {
    // Until the ad is closable, a tap in this corner falls through to None.
    if (view.closable && Inside(kCloseButton, point)) return Control::Close;
    if (Inside(kActionButton, point)) return Control::Action;
    return Control::None;
}

}  // namespace eng
