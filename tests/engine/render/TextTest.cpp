/*
 * Checks how the renderer measures, places, wraps, outlines and caches text by drawing it and
 * looking at the pixels it leaves. Expected positions come from MeasureText rather than from fixed
 * glyph sizes, so the tests do not depend on the exact shapes of the font. Counts and bounds of
 * coloured pixels then show whether DrawText agrees with that measurement. Caching is watched
 * through the renderer's running count of rasterised texts.
 */
#include <string>

#include "tests/engine/render/RenderFixture.h"

namespace eng {
namespace {

bool Lit(Color c) { return c.r > 40 || c.g > 40 || c.b > 40; }
// Stricter than Lit: it takes the solid red inside of a glyph and leaves out the darker, partly
// covered pixels along its rim.
bool Reddish(Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }

TextStyle Style(float size, Color color = kRed) {
    TextStyle s;
    s.size = size;
    s.color = color;
    return s;
}

class TextTest : public RenderTest {};

TEST_F(TextTest, DrawsTextInsideItsBoxOnly) {
    const RectF box{100, 100, 600, 100};
    Draw([&] { renderer->DrawText("Hello 123", box, Style(44)); });
    Frame f(*renderer);
    EXPECT_GT(f.Count(box, true, Reddish), 300);
    // The looser Lit is used outside the box, so even dim rim pixels that spill over make the test
    // fail.
    EXPECT_EQ(f.Count(box, false, Lit), 0);
}

TEST_F(TextTest, OutlineIsDrawnUnderTheFill) {
    const RectF box{100, 100, 800, 200};
    auto whiteIn = [](const Frame& f) { return f.Bounds([](Color c) { return Near(c, kWhite, 4); }); };
    auto countWhite = [&](const Frame& f) { return f.Count(box, true, [](Color c) { return Near(c, kWhite, 4); }); };
    TextStyle s = Style(64, kWhite);
    // On grey, both the white fill and the black outline stand out from the background. This first
    // drawing without an outline gives the count of white to compare with.
    Draw([&] { renderer->DrawText("W", box, s); }, kGrey);
    const int plainWhite = countWhite(Frame(*renderer));

    s.outline = 4;
    s.outlineColor = kBlack;
    Draw([&] { renderer->DrawText("W", box, s); }, kGrey);
    Frame f(*renderer);
    // The whole fill shows on top of the outline, which rings it on every side.
    EXPECT_GE(countWhite(f), plainWhite * 9 / 10);
    EXPECT_GT(f.Count(box, true, [](Color c) { return Near(c, kBlack, 4); }), 200);
    const RectF ink = f.Bounds([](Color c) { return !Near(c, kGrey, 8); });
    const RectF white = whiteIn(f);
    // The outline is 4 pixels wide and 3 are asked for on each side, which leaves one for rounding
    // and soft edges.
    EXPECT_LE(ink.x, white.x - 3);
    EXPECT_GE(ink.x + ink.w, white.x + white.w + 3);
    EXPECT_LE(ink.y, white.y - 3);
    EXPECT_GE(ink.y + ink.h, white.y + white.h + 3);
}

// The drawn text sits where the alignment puts a block of the measured size.
TEST_F(TextTest, AlignsTheMeasuredBlockInTheBox) {
    const RectF box{100, 300, 800, 400};
    const std::string text = "Gold 1234";
    struct Case {
        TextStyle::Align align;
        TextStyle::VAlign valign;
    } cases[] = {{TextStyle::Left, TextStyle::Top}, {TextStyle::Center, TextStyle::Middle}, {TextStyle::Right, TextStyle::Bottom}};
    for (const Case& c : cases) {
        TextStyle s = Style(48);
        s.align = c.align;
        s.valign = c.valign;
        const Vec2 size = renderer->MeasureText(text, s, 0);
        ASSERT_GT(size.x, 100);
        ASSERT_GT(size.y, 40);
        const float fx[] = {0, 0.5f, 1}, fy[] = {0, 0.5f, 1};
        // The enum values index the factor tables, so Left, Center and Right have to be 0, 1 and
        // 2, and likewise Top, Middle and Bottom. A block of 200 by 50, centred both ways, would
        // start at x = 100 + 600 * 0.5 = 400 and y = 300 + 350 * 0.5 = 475.
        const RectF expected{box.x + (box.w - size.x) * fx[c.align], box.y + (box.h - size.y) * fy[c.valign], size.x, size.y};
        Draw([&] { renderer->DrawText(text, box, s); });
        const RectF ink = Frame(*renderer).Bounds(Lit);
        const std::string name = "align " + std::to_string(c.align) + ", valign " + std::to_string(c.valign);
        EXPECT_GE(ink.x, expected.x - 1) << name;
        EXPECT_GE(ink.y, expected.y - 1) << name;
        EXPECT_LE(ink.x + ink.w, expected.x + expected.w + 1) << name;
        // Vertically the ink need only stay within the block, since a line's height includes room
        // that these glyphs may not fill.
        EXPECT_LE(ink.y + ink.h, expected.y + expected.h + 1) << name;
        // Side bearings leave a few pixels at most.
        EXPECT_LE(ink.x - expected.x, 6) << name;
        EXPECT_LE(expected.x + expected.w - (ink.x + ink.w), 6) << name;
    }
}

TEST_F(TextTest, WrapsAtSpacesToTheBoxWidth) {
    TextStyle s = Style(40);
    s.wrap = true;
    const std::string text = "one two three four five";
    const Vec2 single = renderer->MeasureText("one", s, 0);
    const Vec2 wrapped = renderer->MeasureText(text, s, 260);
    EXPECT_LE(wrapped.x, 260);
    EXPECT_GE(wrapped.y, 3 * single.y);
    s.wrap = false;
    EXPECT_GT(renderer->MeasureText(text, s, 260).x, 260) << "wrap width applies to wrapping styles only";
    EXPECT_GE(renderer->MeasureText("one\ntwo", s, 0).y, 2 * single.y) << "line breaks always count";

    s.wrap = true;
    const RectF box{100, 100, 260, 600};
    Draw([&] { renderer->DrawText(text, box, s); });
    Frame f(*renderer);
    EXPECT_EQ(f.Count(box, false, Lit), 0);
    // Less than the three lines measured above, because ink does not reach the very top of the
    // first line or the bottom of the last.
    EXPECT_GE(f.Bounds(Lit).h, 2.5f * single.y);
}

TEST_F(TextTest, RasterisesEachDistinctTextOnce) {
    TextStyle s = Style(44);
    // Returns the total since the renderer was made, not the count for one frame, so the
    // expectations below build on each other and their order matters.
    auto frame = [&](const std::string& text, const TextStyle& style) {
        Draw([&] { renderer->DrawText(text, {0, 0, 800, 100}, style); });
        return renderer->textRasterCount();
    };
    const size_t first = frame("Stage 1", s);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(frame("Stage 1", s), first) << "unchanged text";
    EXPECT_EQ(frame("Stage 2", s), first + 1) << "new text";
    EXPECT_EQ(frame("Stage 1", s), first + 1) << "the earlier text is still kept";
    TextStyle faded = s;
    // Alpha has to be applied when the kept image is drawn. Were it part of the image, each step
    // of a fade would rasterise the text again.
    faded.color.a = 100;
    EXPECT_EQ(frame("Stage 1", faded), first + 1) << "a fade only changes alpha";
    TextStyle blue = s;
    blue.color = kBlue;
    EXPECT_EQ(frame("Stage 1", blue), first + 2) << "another colour";
    TextStyle outlined = s;
    outlined.outline = 4;
    EXPECT_EQ(frame("Stage 1", outlined), first + 3) << "an outline";
    EXPECT_EQ(frame("Stage 1", Style(60)), first + 4) << "another size";
}

TEST_F(TextTest, UnreadableFontIsReportedOnceAndDrawsNothing) {
    SdlRenderer::Options options;
    options.fontPath = dir / "no-such-font.ttf";
    renderer = SdlRenderer::CreateSoftware(options);
    log::Capture capture;
    // Two sizes drawn and one measured in each of three frames make nine uses of the font, and the
    // log may still name it on one line only.
    for (int frame = 0; frame < 3; ++frame) {
        Draw([&] {
            renderer->DrawText("Hello", {0, 0, 800, 200}, Style(44));
            renderer->DrawText("Hello", {0, 300, 800, 200}, Style(64));
        });
        EXPECT_EQ(renderer->MeasureText("Hello", Style(44), 0), Vec2{});
    }
    EXPECT_EQ(LinesNaming(capture, options.fontPath.string()), 1u) << capture.text();
    EXPECT_EQ(Frame(*renderer).Count({0, 0, 1080, 1920}, true, Lit), 0);
}

}  // namespace
}  // namespace eng
