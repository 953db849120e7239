/*
 * Holds a fixed table of adverts, each with texts, colours and a function that paints its animated
 * picture. At picks an entry, and the drawing functions work only from the rectangle and the time
 * they are given, keeping no state between frames. Sines make things swing and fmod makes them
 * repeat. Shapes are painted back to front with y growing downwards, so the order of calls decides
 * what covers what.
 */
#include "engine/sdk/AdCreative.h"

#include <array>
#include <cmath>

#include "engine/render/Renderer.h"

namespace eng {
namespace {

// A square whose corner radius is half its side is a circle.
void Circle(Renderer& r, float cx, float cy, float radius, Color c) {
    r.FillRoundedRect({cx - radius, cy - radius, 2 * radius, 2 * radius}, radius, c);
}

// b - a is computed as int, so falling channels work too: Mix(200, 100, 0.25) is 175. t must stay
// within 0..1 for the result to fit the byte.
uint8_t Mix(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

// Rising soda bubbles, each on its own lane and speed, wrapping within the art.
void Bubbles(Renderer& r, RectF art, double t) {
    for (int i = 0; i < 16; ++i) {
        const float radius = 9.0f + static_cast<float>(i % 4) * 6;
        // Steps of 137 wrapped into the width spread the lanes without random numbers: in art 1000
        // wide, bubble 7 gets 959 mod 920 = 39 and sits at art.x + 79. The art must be wider than
        // 80.
        const float x = art.x + 40 + std::fmod(static_cast<float>(i) * 137.0f, art.w - 80);
        // The room between the lowest and highest centre, which keeps each bubble 10 inside the
        // top and bottom edges whatever its radius.
        const double travel = art.h - 2 * radius - 20;
        // Speed is 70 to 129 per unit of t and the start is shifted by 97 a bubble: bubble 3 rises
        // at 70 + 69 % 60 = 79 from an offset of 291.
        const float rise = static_cast<float>(std::fmod(t * (70.0 + (i * 23) % 60) + i * 97.0, travel));
        const float y = art.y + art.h - radius - 10 - rise;
        Circle(r, x, y, radius, Color::White().WithAlpha(110));
        Circle(r, x - radius * 0.35f, y - radius * 0.35f, radius * 0.3f, Color::White().WithAlpha(200));
    }
}

void MangoSlice(Renderer& r, float cx, float cy, float radius) {
    Circle(r, cx, cy, radius, Color::Hex("#FF9F1C"));
    Circle(r, cx, cy, radius * 0.78f, Color::Hex("#FFD166"));
    Circle(r, cx, cy, radius * 0.25f, Color::Hex("#FFB703"));
}

void DrawSodaArt(Renderer& r, RectF art, double t) {
    const float cx = art.x + art.w / 2;
    const float glowY = art.y + 520;
    Circle(r, cx, glowY, 300, Color::Hex("#FFE9A8").WithAlpha(80));
    Circle(r, cx, glowY, 220, Color::Hex("#FFF3C4").WithAlpha(110));
    // These offsets are fixed and do not scale with art; the right-hand slice reaches 820 + 78 =
    // 898 from art.x.
    MangoSlice(r, art.x + 150, art.y + 690, 95);
    MangoSlice(r, art.x + 820, art.y + 380, 78);
    MangoSlice(r, art.x + 170, art.y + 350, 52);
    Bubbles(r, art, t);

    // The whole can hangs from top, so its shadow, bands and lettering bob together by up to 12
    // either way.
    const float top = art.y + 270 + static_cast<float>(std::sin(t * 2.0) * 12);
    const float w = 250;
    r.FillRoundedRect({cx - 140, top + 470, 280, 40}, 20, Color::Black().WithAlpha(45));
    r.FillRoundedRect({cx - w / 2, top + 30, w, 440}, 38, Color::Hex("#1E88E5"));
    r.FillRect({cx - w / 2, top + 160, w, 190}, Color::Hex("#FF8C1A"));
    r.FillRect({cx - w / 2, top + 160, w, 12}, Color::Hex("#FFD54A"));
    r.FillRect({cx - w / 2, top + 338, w, 12}, Color::Hex("#FFD54A"));
    r.FillRoundedRect({cx - 115, top, 230, 52}, 26, Color::Hex("#CFD8DC"));
    r.FillRoundedRect({cx - 40, top + 12, 80, 24}, 12, Color::Hex("#90A4AE"));
    r.FillRoundedRect({cx - 115, top + 448, 230, 44}, 22, Color::Hex("#B0BEC5"));
    r.FillRoundedRect({cx - 96, top + 70, 26, 360}, 13, Color::White().WithAlpha(80));
    TextStyle label;
    label.align = TextStyle::Center;
    label.valign = TextStyle::Middle;
    label.size = 50;
    label.outline = 4;
    label.outlineColor = Color::Hex("#B3261E");
    r.DrawText("FIZZLE", {cx - w / 2, top + 175, w, 70}, label);
    // The second word reuses the style, so alignment and outline thickness carry over from the
    // first.
    label.size = 78;
    label.color = Color::Hex("#FFD54A");
    label.outlineColor = Color::Hex("#5A3A00");
    r.DrawText("POP", {cx - w / 2, top + 240, w, 96}, label);
}

// The lip is drawn 10 lower and the face ends 6 early, so 16 of the lip shows below the face. The
// drawing therefore reaches 10 below b.
void Block(Renderer& r, RectF b, Color face, Color lip) {
    r.FillRoundedRect({b.x, b.y + 10, b.w, b.h}, 18, lip);
    r.FillRoundedRect({b.x, b.y, b.w, b.h - 6}, 18, face);
    r.FillRoundedRect({b.x + 16, b.y + 12, b.w * 0.45f, 14}, 7, Color::White().WithAlpha(90));
}

void DrawTowerArt(Renderer& r, RectF art, double t) {
    for (int i = 0; i < 22; ++i) {
        const float x = art.x + 30 + std::fmod(static_cast<float>(i) * 211.0f, art.w - 60);
        const float y = art.y + 30 + std::fmod(static_cast<float>(i) * 89.0f, 380.0f);
        const double twinkle = 0.5 + 0.5 * std::sin(t * 3.0 + i * 1.7);
        // twinkle stays within 0..1, so alpha runs from 90 to 250 and fits the byte.
        const auto alpha = static_cast<uint8_t>(90 + 160 * twinkle);
        Circle(r, x, y, 3.0f + static_cast<float>(i % 3) * 2, Color::White().WithAlpha(alpha));
    }
    Circle(r, art.x + 820, art.y + 330, 70, Color::Hex("#FFF4D6").WithAlpha(60));
    Circle(r, art.x + 820, art.y + 330, 58, Color::Hex("#FFF4D6"));
    Circle(r, art.x + 800, art.y + 312, 14, Color::Hex("#E8D9B5"));
    Circle(r, art.x + 842, art.y + 350, 9, Color::Hex("#E8D9B5"));

    const float ground = art.y + art.h - 120;
    r.FillRect({art.x, ground, art.w, 120}, Color::Hex("#2E7D32"));
    r.FillRect({art.x, ground, art.w, 26}, Color::Hex("#7CC04B"));

    struct Piece {
        float width, shift;
        const char* face;
        const char* lip;
    };
    constexpr std::array<Piece, 5> pieces{{{300, 0, "#E53935", "#8E1B18"},
                                           {260, 24, "#FB8C00", "#A85A00"},
                                           {280, -18, "#FDD835", "#B59A12"},
                                           {240, 30, "#43A047", "#1E5E22"},
                                           {220, -10, "#1E88E5", "#0D4F8C"}}};
    const float cx = art.x + art.w / 2;
    const float h = 74;
    // Blocks are laid from the ground up, so each lip is painted over the top of the block beneath
    // it.
    float y = ground - h;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        // The higher a block, the more it sways: the tower is about to tumble.
        const float sway = static_cast<float>(std::sin(t * 2.2) * 6.0 * static_cast<double>(i));
        Block(r, {cx - p.width / 2 + p.shift + sway, y, p.width, h}, Color::Hex(p.face), Color::Hex(p.lip));
        y -= h;
    }
    // The gnome on top.
    const float gx = cx + static_cast<float>(std::sin(t * 2.2) * 30.0);
    // The loop leaves y one block too high, so h is added back. With the ground at 1000 the top
    // block is at 630, y ends at 556 and gy is 622, just above that block's top.
    const float gy = y + h - 8;
    r.FillRoundedRect({gx - 60, gy - 90, 120, 100}, 44, Color::Hex("#FFCC99"));
    r.FillRoundedRect({gx - 48, gy - 170, 96, 96}, 30, Color::Hex("#8E44AD"));
    r.FillRoundedRect({gx - 16, gy - 186, 32, 40}, 16, Color::Hex("#8E44AD"));
    Circle(r, gx - 22, gy - 50, 15, Color::White());
    Circle(r, gx + 22, gy - 50, 15, Color::White());
    Circle(r, gx - 19, gy - 48, 7, Color::Hex("#263238"));
    Circle(r, gx + 25, gy - 48, 7, Color::Hex("#263238"));
    r.FillRoundedRect({gx - 40, gy - 24, 80, 40}, 20, Color::White());

    // A block knocked off the top, falling again and again past the tower.
    const float fall = static_cast<float>(std::fmod(t * 420.0, ground - art.y - 80));
    Block(r, {art.x + 90, art.y + fall - 40, 130, 80}, Color::Hex("#00BCD4"), Color::Hex("#00707E"));
}

// The values are positional, so each row must follow the order of AdCreative's fields.
const std::array<AdCreative, 2> kCreatives{{
    {"FIZZLE POP", "Sparkling mango. Zero sugar.", "Fizzle Pop Soda", "Sponsored \xC2\xB7 Drinks", "FP",
     "SHOP NOW", Color{0xE6, 0x51, 0x00, 255}, Color{0xFF, 0x5F, 0x3C, 255}, Color{0xFF, 0xC9, 0x4A, 255},
     DrawSodaArt},
    {"TOWER TUMBLE", "Stack it. Smash it. Play free!", "Tower Tumble", "Free \xC2\xB7 Puzzle \xC2\xB7 Offline play",
     "TT", "INSTALL", Color{0x8E, 0x44, 0xAD, 255}, Color{0x2B, 0x10, 0x55, 255}, Color{0xFF, 0x9A, 0x8B, 255},
     DrawTowerArt},
}};

}  // namespace

void AdCreative::Gradient(Renderer& r, RectF area, Color top, Color bottom) {
    constexpr int kBands = 72;
    const float h = area.h / kBands;
    for (int i = 0; i < kBands; ++i) {
        // Divides by one less than the band count so that the last band has exactly the bottom
        // colour.
        const float t = static_cast<float>(i) / (kBands - 1);
        // Each band is one unit taller than its step, so the next covers its edge and no seam
        // shows between them; the last one reaches one unit past the area.
        r.FillRect({area.x, area.y + h * static_cast<float>(i), area.w, h + 1},
                   {Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t), 255});
    }
}

int AdCreative::Count() { return static_cast<int>(kCreatives.size()); }

const AdCreative& AdCreative::At(int index) {
    const int n = Count();
    // In C++ the remainder keeps the sign of index, so n is added before the second one: with two
    // entries, -1 gives 1 and 5 gives 1.
    return kCreatives[static_cast<size_t>(((index % n) + n) % n)];
}

}  // namespace eng
