/*
 * Checks the easing curves behind Evaluate in two ways: by exact or known values, and by the shape
 * of the curve. The kFamilies table feeds AllEases and the symmetry test, so a family added there
 * is picked up by the endpoint, symmetry and monotonic checks without further code. Overshoot is
 * measured separately, by Sample, which walks one curve and returns its extremes and how often it
 * crosses 1.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace eng {
namespace {

struct Family {
    const char* name;
    Ease in, out, inOut;
};

// The array's size is deduced from the entries, so a new family needs just one more row.
constexpr std::array kFamilies{
    Family{"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    Family{"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    Family{"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    Family{"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    Family{"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    Family{"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    Family{"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    Family{"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    Family{"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    Family{"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

// Linear belongs to no family and is put in by hand: 1 + 10 * 3 = 31 curves.
std::vector<Ease> AllEases() {
    std::vector<Ease> all{Ease::Linear};
    for (const auto& f : kFamilies) all.insert(all.end(), {f.in, f.out, f.inOut});
    return all;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : AllEases()) {
        SCOPED_TRACE(static_cast<int>(e));
        // Exact comparison on purpose: a tween that ends at 0.9999 would leave its target slightly
        // off.
        EXPECT_EQ(Evaluate(e, 0), 0.f);
        EXPECT_EQ(Evaluate(e, 1), 1.f);
        // Times outside 0..1 are clamped, also for curves that overshoot inside the range.
        EXPECT_EQ(Evaluate(e, -0.5f), 0.f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.f);
    }
}

// One known value per curve pins down each formula.
TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InOut curves are sampled at 0.25 or 0.75, because at 0.5 symmetry gives 0.5 whatever the
    // formula. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125. The second OutBounce row sits at the end
    // of the first arc, where the curve touches 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},   {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},    {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},   {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0997f},  {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBounce, 0.5f, 0.234375f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1 / 2.75f, 1.f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f);
    }
}

// In and Out are mirror images; InOut is point-symmetric about the middle.
TEST(Ease, FamiliesAreSymmetric) {
    for (const auto& f : kFamilies) {
        SCOPED_TRACE(f.name);
        for (float t : {0.1f, 0.3f, 0.45f, 0.6f, 0.85f}) {
            // For Quad at t = 0.3: In gives 0.09, Out at 0.7 gives 0.91, and 1 - 0.91 is 0.09
            // again.
            EXPECT_NEAR(Evaluate(f.in, t), 1 - Evaluate(f.out, 1 - t), 1e-5f) << t;
            EXPECT_NEAR(Evaluate(f.inOut, t) + Evaluate(f.inOut, 1 - t), 1.f, 1e-5f) << t;
        }
    }
}

TEST(Ease, PlainCurvesNeverGoBack) {
    for (Ease e : AllEases()) {
        // Relies on the order of the enum: a curve declared from InBack onwards is skipped here.
        if (e >= Ease::InBack) continue;  // Back, Elastic and Bounce swing on purpose
        SCOPED_TRACE(static_cast<int>(e));
        float previous = 0;
        for (int i = 1; i <= 200; ++i) {
            const float v = Evaluate(e, static_cast<float>(i) / 200);
            // Equal neighbours pass, so flat stretches are allowed. A failed ASSERT leaves the
            // whole test, so later curves go unchecked.
            ASSERT_GE(v, previous) << i;
            previous = v;
        }
    }
}

struct Swing {
    // Starting values far outside the curves' range, so the first sample replaces both.
    float min = 1e9f, max = -1e9f;
    int crossingsOfOne = 0;
};

Swing Sample(Ease e) {
    Swing s;
    float previous = Evaluate(e, 0);
    for (int i = 0; i < 1000; ++i) {
        // Off the round points, where elastic curves pass exactly through 1.
        const float v = Evaluate(e, (static_cast<float>(i) + 0.5f) / 1000);
        s.min = std::min(s.min, v);
        s.max = std::max(s.max, v);
        // The product is negative when the two samples lie strictly on opposite sides of 1; a
        // sample of exactly 1 makes it zero and would hide a crossing.
        if ((previous - 1) * (v - 1) < 0) ++s.crossingsOfOne;
        previous = v;
    }
    return s;
}

TEST(Ease, BackOvershootsAndElasticOscillates) {
    const Swing outBack = Sample(Ease::OutBack);
    // The peak may fall between two samples, hence the tolerance.
    EXPECT_NEAR(outBack.max, 1.1f, 1e-3f);
    EXPECT_EQ(outBack.crossingsOfOne, 1);  // over the top once, then back down onto 1
    EXPECT_NEAR(Sample(Ease::InBack).min, -0.1f, 1e-3f);
    // Up through 1, back below it and up again makes three crossings.
    EXPECT_GE(Sample(Ease::OutElastic).crossingsOfOne, 3);
    const Swing inElastic = Sample(Ease::InElastic);
    EXPECT_LT(inElastic.min, 0.f);
    EXPECT_LE(Sample(Ease::OutBounce).max, 1.f);  // bounces touch 1 without passing it
}

}  // namespace
}  // namespace eng
