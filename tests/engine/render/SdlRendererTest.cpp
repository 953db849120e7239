/*
 * Draws shapes, sprites and radial fills with a software renderer and checks single pixels of the
 * frame read back. A test hands its draw calls to Draw, which puts them between Begin and End, and
 * then builds a Frame, a copy of the pixels that later drawing does not change. Probes mostly sit
 * well inside an area or a few pixels off an edge, because filtering blurs edges. The later tests
 * cover the screenshot file and how failures reach the log.
 */
#include <SDL_image.h>

#include <fstream>

#include "tests/engine/render/RenderFixture.h"

namespace eng {
namespace {

// One channel above 40 is enough, so pure blue counts as drawn while a faint blur over the black
// background does not.
bool Lit(Color c) { return c.r > 40 || c.g > 40 || c.b > 40; }

TEST_F(RenderTest, FillsPlainAndRoundedRectsWithBlending) {
    Draw([&] {
        renderer->FillRect({100, 100, 200, 100}, kRed);
        // White at alpha 128 over red keeps red at 255 and lifts green and blue to about 128, the
        // pink expected at (150, 150).
        renderer->FillRect({100, 100, 100, 100}, kWhite.WithAlpha(128));
        // The top-left arc has its centre at (440, 440): (415, 415) is about 35 pixels away and
        // filled, (402, 402) about 54 away and black. Pieces that overlapped would blend twice and
        // give a green near 192 instead of 128, far beyond the tolerance of 4.
        renderer->FillRoundedRect({400, 400, 300, 200}, 40, kGreen.WithAlpha(128));
    });
    Frame f(*renderer);
    EXPECT_TRUE(Near(f.At(250, 150), kRed));
    EXPECT_TRUE(Near(f.At(150, 150), {255, 128, 128, 255}));
    EXPECT_TRUE(Near(f.At(99, 150), kBlack));
    EXPECT_TRUE(Near(f.At(300, 150), kBlack));
    // The panel: one even tint across its inside and straight edges, corners cut off.
    for (auto [x, y] : {std::pair{550, 500}, {402, 500}, {697, 500}, {550, 402}, {550, 597}, {415, 415}})
        EXPECT_TRUE(Near(f.At(x, y), {0, 128, 0, 255}, 4)) << x << ',' << y << ' ' << f.At(x, y);
    for (auto [x, y] : {std::pair{402, 402}, {697, 402}, {402, 597}, {697, 597}})
        EXPECT_TRUE(Near(f.At(x, y), kBlack)) << x << ',' << y << ' ' << f.At(x, y);
}

TEST_F(RenderTest, DrawsInReferencePixelsWhateverTheOutputSize) {
    // Half the reference size each way, and Frame reads output pixels: the red rectangle ends at
    // (270, 480), between the probes at x = 260 and x = 280.
    renderer = SdlRenderer::CreateSoftware({}, 540, 960);
    Draw([&] {
        renderer->FillRect({0, 0, 540, 960}, kRed);
        renderer->DrawSprite(halvesSvg, {540, 960, 540, 960}, {});
    });
    Frame f(*renderer);
    EXPECT_TRUE(Near(f.At(260, 470), kRed));
    EXPECT_TRUE(Near(f.At(280, 470), kBlack));
    // The SVG is rasterised for the 270 output pixels it covers: its edge stays sharp.
    EXPECT_TRUE(Near(f.At(270 + 132, 700), kRed, 4)) << f.At(270 + 132, 700);
    // The sprite covers output x from 270 to 540 and its colour edge is in the middle, at 405, so
    // the probes are 3 pixels before it and 4 past it.
    EXPECT_TRUE(Near(f.At(270 + 139, 700), kBlue, 4)) << f.At(270 + 139, 700);
}

// The quadrant PNG drawn at (100, 100, 200, 200): what lands in each 100-pixel quadrant of it.
TEST_F(RenderTest, DrawsPngSpritesWithTintFlipRotationAndSourcePart) {
    // The colours are those expected on black. A tint multiplies, so red leaves nothing of green
    // or blue but keeps the red in white. The source part is given in fractions of the image and
    // is not stretched over the rectangle: it stays where the whole image would show it, and a
    // flip moves the left half to the right. Greyscale weighs the channels by brightness, so pure
    // green comes out lighter than pure red or blue.
    struct Case {
        const char* name;
        SpriteDraw how;
        Color topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"plain", {}, kRed, kGreen, kBlue, kWhite},
        {"tint", {.tint = {255, 0, 0, 255}}, kRed, kBlack, kBlack, kRed},
        {"half alpha", {.tint = kWhite.WithAlpha(128)}, {128, 0, 0, 255}, {0, 128, 0, 255}, {0, 0, 128, 255}, kGrey},
        {"flip x", {.flipX = true}, kGreen, kRed, kWhite, kBlue},
        {"flip y", {.flipY = true}, kBlue, kWhite, kRed, kGreen},
        {"rotate 90 clockwise", {.rotation = 90}, kBlue, kRed, kWhite, kGreen},
        {"rotate about the bottom-right corner", {.rotation = 180, .pivot = {1, 1}}, kWhite, kBlue, kGreen, kRed},
        {"left half", {.source = {0, 0, 0.5f, 1}}, kRed, kBlack, kBlue, kBlack},
        {"left half flipped", {.flipX = true, .source = {0, 0, 0.5f, 1}}, kBlack, kRed, kBlack, kBlue},
        {"bottom half", {.source = {0, 0.5f, 1, 0.5f}}, kBlack, kBlack, kBlue, kWhite},
        {"greyscale", {.greyscale = true}, {76, 76, 76, 255}, {149, 149, 149, 255}, {28, 28, 28, 255}, kWhite},
    };
    for (const Case& c : cases) {
        Draw([&] { renderer->DrawSprite(quadrants, {100, 100, 200, 200}, c.how); });
        Frame f(*renderer);
        // A pivot at (1, 1) turns the image about (300, 300), into the square below-right of it.
        const int o = c.how.pivot.x == 1 ? 200 : 0;
        // The probes are the quadrant centres. For the half turn about (300, 300) they shift by
        // 200: the white at (250, 250) lands on (350, 350) and is now the top-left one.
        EXPECT_TRUE(Near(f.At(o + 150, o + 150), c.topLeft)) << c.name << " top-left " << f.At(o + 150, o + 150);
        EXPECT_TRUE(Near(f.At(o + 250, o + 150), c.topRight)) << c.name << " top-right " << f.At(o + 250, o + 150);
        EXPECT_TRUE(Near(f.At(o + 150, o + 250), c.bottomLeft)) << c.name << " bottom-left " << f.At(o + 150, o + 250);
        EXPECT_TRUE(Near(f.At(o + 250, o + 250), c.bottomRight)) << c.name << " bottom-right " << f.At(o + 250, o + 250);
    }
}

TEST_F(RenderTest, DrawsSvgSpritesSharpAtTheDrawnSize) {
    Draw([&] { renderer->DrawSprite(halvesSvg, {100, 100, 300, 200}, {}); });
    Frame f(*renderer);
    // Rasterised at about 300 pixels wide, its colour edge at x = 250 blurs by a pixel at most.
    EXPECT_TRUE(Near(f.At(246, 200), kRed, 4)) << f.At(246, 200);
    // Only 4 pixels from the edge and with a tolerance of 4, these probes fail if a small raster
    // is stretched to 300 pixels and blurs more widely.
    EXPECT_TRUE(Near(f.At(254, 200), kBlue, 4)) << f.At(254, 200);
    EXPECT_TRUE(Near(f.At(105, 105), kRed));
    EXPECT_TRUE(Near(f.At(395, 295), kBlue));
    EXPECT_TRUE(Near(f.At(405, 200), kBlack));
}

TEST_F(RenderTest, RadialFillCoversThePieFromItsStartAngle) {
    // Angle 0 points up and 90 to the right. A fill of 0.25 on a square is one quadrant: clockwise
    // from 0 gives the top right, counter-clockwise from 0 the top left, and clockwise from 90 the
    // bottom right.
    struct Case {
        bool clockwise;
        float start;
        bool topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {true, 0, false, true, false, false},
        {false, 0, true, false, false, false},
        {true, 90, false, false, false, true},
    };
    const RectF dst{100, 100, 400, 400};
    for (const Case& c : cases) {
        Draw([&] { renderer->DrawSpriteRadial(quadrants, dst, 0.25f, c.clockwise, c.start, kWhite); });
        Frame f(*renderer);
        const std::string name = std::string(c.clockwise ? "clockwise" : "counter-clockwise") + " from " + std::to_string(c.start);
        EXPECT_EQ(Lit(f.At(200, 200)), c.topLeft) << name;
        EXPECT_EQ(Lit(f.At(400, 200)), c.topRight) << name;
        EXPECT_EQ(Lit(f.At(200, 400)), c.bottomLeft) << name;
        EXPECT_EQ(Lit(f.At(400, 400)), c.bottomRight) << name;
        // Corners and edges of the quarter: the fill reaches the rectangle's corner, not a circle.
        EXPECT_EQ(Lit(f.At(495, 105)), c.topRight) << name;
        EXPECT_EQ(Lit(f.At(104, 104)), c.topLeft) << name;
    }
    Draw([&] { renderer->DrawSpriteRadial(quadrants, dst, 1, true, 0, kWhite); });
    Frame full(*renderer);
    // The four quadrant colours all count as lit, so a single dark pixel means a gap, for example
    // along the ray where a full fill starts and ends.
    EXPECT_EQ(full.Count(dst, true, [](Color c) { return !Lit(c); }), 0);
}

TEST_F(RenderTest, ScreenshotWritesTheFrameAsDrawn) {
    Draw([&] {
        renderer->FillRect({0, 0, 1080, 960}, kRed);
        renderer->FillRect({0, 960, 1080, 960}, kBlue);
    });
    const auto shot = dir / "shot.png";
    // The frame has already ended here, so the file has to hold the last finished frame.
    ASSERT_TRUE(renderer->SaveScreenshot(shot));
    SurfacePtr read(IMG_Load(shot.c_str()));
    ASSERT_TRUE(read) << IMG_GetError();
    EXPECT_EQ(read->w, 1080);
    EXPECT_EQ(read->h, 1920);
    // The loader chooses the surface format by the file. In ARGB8888 a pixel is one 32-bit value,
    // which lets the lambda step through rows by pitch / 4.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    auto at = [&](int x, int y) {
        Color c;
        SDL_GetRGBA(static_cast<uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x], argb->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    };
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(1070, 1900), kBlue);
}

TEST_F(RenderTest, ScreenshotFailureIsLoggedAndReported) {
    Draw([] {});
    log::Capture capture;
    // The parent folder does not exist, which makes the write fail.
    const auto shot = dir / "no-such-folder" / "shot.png";
    EXPECT_FALSE(renderer->SaveScreenshot(shot));
    EXPECT_EQ(LinesNaming(capture, shot.string()), 1u) << capture.text();
}

TEST_F(RenderTest, UnreadableSpriteIsReportedOnceAndDrawsNothing) {
    const std::string garbled = (dir / "garbled.svg").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // renderer opens the file.
    std::ofstream(garbled) << "not an svg at all";
    const std::string missing = (dir / "missing.png").string(), missingSvg = (dir / "missing.svg").string();
    log::Capture capture;
    // Three frames with two calls per file make six attempts, yet one log line is allowed: a
    // failure has to be remembered across frames and shared by DrawSprite and DrawSpriteRadial.
    for (int frame = 0; frame < 3; ++frame) {
        Draw([&] {
            for (const std::string* file : {&missing, &missingSvg, &garbled}) {
                renderer->DrawSprite(*file, {0, 0, 500, 500}, {});
                renderer->DrawSpriteRadial(*file, {0, 0, 500, 500}, 0.5f, true, 0, kWhite);
            }
        });
    }
    for (const std::string* file : {&missing, &missingSvg, &garbled})
        EXPECT_EQ(LinesNaming(capture, *file), 1u) << capture.text();
    EXPECT_EQ(Frame(*renderer).Count({0, 0, 1080, 1920}, true, Lit), 0);
}

}  // namespace
}  // namespace eng
