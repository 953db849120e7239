/*
 * Steps a timer by hand to check that it reports a named animation event once, when the added-up
 * time reaches the length given to StartPlay, and that EndPlay or Free keeps it silent.
 */
#include "game/skill/SkillAnimationEventDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Skill {
namespace {

TEST(SkillAnimationEventDelegateTest, CallsBackOnceWithTheNameWhenItsTimeHasRunAndNotAfterEndOrFree) {
    SkillAnimationEventDelegate timer;
    std::vector<std::string> heard;
    timer.SetAnimationEventDelegate([&](const std::string& name) { heard.push_back(name); });
    EXPECT_FALSE(timer.Update(1)) << "inactive before it starts";

    timer.StartPlay("ATK02", 0.5f);
    // True means still running, with 0.25 of 0.5 used up.
    EXPECT_TRUE(timer.Update(0.25f));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(timer.Update(0.25f)) << "the time is reached exactly";
    EXPECT_EQ(heard, (std::vector<std::string>{"ATK02"}));
    EXPECT_FALSE(timer.Update(1));
    EXPECT_EQ(heard.size(), 1u);

    timer.StartPlay("ATK03", 0.5f);
    timer.EndPlay();
    EXPECT_FALSE(timer.Update(1));
    timer.StartPlay("ATK04", 0.1f);
    // Free drops the callback for good, so a later StartPlay counts down without reporting.
    timer.Free();
    timer.StartPlay("ATK05", 0.1f);
    EXPECT_FALSE(timer.Update(1)) << "it still runs out, with nobody to tell";
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace Skill
