/*
 * Runs the fade and fill tweens against a small fake image and checks their start value, exact end
 * and behaviour when the image dies. The kChannels table pairs each tween with the getter and
 * setter of the value it drives, so both tests run the same steps for either one. The
 * static_asserts check at compile time which types the tweens accept.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/tween/GraphicTweens.h"

namespace eng {
namespace {

// Stands in for the UI image: only what the fade and fill tweens need.
class FakeImage : public Object {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = f; }

private:
    float alpha_ = 1;
    float fill_ = 1;
};

// Has the alpha accessors but not the Object base, so the missing base is what makes Fadable
// reject it.
struct NotAnObject {
    float alpha() const { return 0; }
    void SetAlpha(float) {}
};

static_assert(Fadable<FakeImage> && Fillable<FakeImage>);
static_assert(!Fadable<NotAnObject>, "a tween must be able to bind to the graphic's lifetime");
static_assert(!Fillable<NotAnObject>);

struct Channel {
    const char* name;
    std::function<TweenHandle(TweenManager&, FakeImage&, float to)> tween;
    std::function<float(const FakeImage&)> read;
    std::function<void(FakeImage&, float)> write;
};

// Both tweens last 0.5 seconds, which the tests cover in two ticks of 0.25.
const Channel kChannels[] = {
    {"fade", [](auto& m, auto& g, float to) { return Fade(m, g, to, 0.5f); }, &FakeImage::alpha,
     &FakeImage::SetAlpha},
    {"fill", [](auto& m, auto& g, float to) { return Fill(m, g, to, 0.5f); }, &FakeImage::fillAmount,
     &FakeImage::SetFillAmount},
};

TEST(GraphicTweens, StartFromTheValueAtTheStartAndEndExactly) {
    for (const auto& c : kChannels) {
        SCOPED_TRACE(c.name);
        TweenManager tweens;
        FakeImage image;
        c.tween(tweens, image, 0.1f).SetEase(Ease::Linear);
        c.write(image, 0.5f);  // changed before the first tick: the tween starts from here
        tweens.Tick(0.25f);
        // Half way from 0.5 to 0.1: 0.5 - 0.4 * 0.5 = 0.3. A start read at creation would be 1 and
        // give 0.55.
        EXPECT_NEAR(c.read(image), 0.3f, 1e-6f);
        tweens.Tick(0.25f);
        EXPECT_EQ(c.read(image), 0.1f);
    }
}

// ASan reports it if the tween writes into the freed image.
TEST(GraphicTweens, EndWithTheirGraphic) {
    for (const auto& c : kChannels) {
        SCOPED_TRACE(c.name);
        TweenManager tweens;
        auto image = std::make_unique<FakeImage>();
        auto h = c.tween(tweens, *image, 0);
        // Starts the tween, so the image is freed in mid-flight.
        tweens.Tick(0.25f);
        image.reset();
        tweens.Tick(0.25f);
        EXPECT_FALSE(h.IsActive());
    }
}

}  // namespace
}  // namespace eng
