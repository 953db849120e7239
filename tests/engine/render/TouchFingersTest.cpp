/*
 * Gives each pair of device and finger id a number from 1 to 9 and takes it back on release.
 */
#include <gtest/gtest.h>

#include "engine/render/TouchFingers.h"

namespace eng {
namespace {

TEST(TouchFingers, NumbersFingersFromOneAndReusesLiftedNumbers) {
    TouchFingers fingers;
    EXPECT_EQ(fingers.Press(7, 100), 1);
    EXPECT_EQ(fingers.Press(7, 200), 2);
    EXPECT_EQ(fingers.Press(7, 100), 1) << "a finger already down keeps its number";
    EXPECT_EQ(fingers.Press(8, 100), 3) << "the same finger id on another device is another finger";
    EXPECT_EQ(fingers.Find(7, 200), 2);
    EXPECT_EQ(fingers.Release(7, 100), 1);
    EXPECT_EQ(fingers.Find(7, 100), std::nullopt);
    EXPECT_EQ(fingers.Release(7, 100), std::nullopt);
    // Numbers 2 and 3 are still held, so the new finger takes the freed 1, not 4.
    EXPECT_EQ(fingers.Press(7, 300), 1);
}

TEST(TouchFingers, IgnoresATenthFinger) {
    TouchFingers fingers;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(fingers.Press(1, i), i + 1);
    EXPECT_EQ(fingers.Press(1, 9), std::nullopt);
    EXPECT_EQ(fingers.Find(1, 9), std::nullopt);
    // Finger id 4 held number 5, so that is what the refused finger gets on its next press.
    fingers.Release(1, 4);
    EXPECT_EQ(fingers.Press(1, 9), 5);
}

}  // namespace
}  // namespace eng
