/*
 * Checks how the two component bases reach through to the object they sit on. visible() and
 * setActive() work on that object's own active flag, while pos() reads and writes the anchored
 * position of its rectangle. The tests build objects in a new world, change them through the
 * component and read the result back through the engine, or the other way round.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/core/ComponentBase.h"
#include "game/core/UIComponentBase.h"

namespace {

class ComponentBaseTest : public ::testing::Test {
protected:
    // Stays above world, which is constructed from it: members are built in declaration order.
    eng::ComponentRegistry registry;
    eng::World world{registry};
};

TEST_F(ComponentBaseTest, VisibleIsTheObjectsOwnActiveFlag) {
    eng::GameObject* parent = world.CreateObject("panel");
    eng::GameObject* child = world.CreateObject("icon", &parent->transform());
    auto* icon = child->AddComponent<ComponentBase>();

    parent->SetActive(false);
    EXPECT_TRUE(icon->visible()) << "a hidden parent does not count";
    icon->visible(false);
    EXPECT_FALSE(child->activeSelf());
    icon->visible(true);
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(ComponentBaseTest, PosIsTheAnchoredPositionWithZeroDepth) {
    eng::GameObject* go = world.CreateObject("button");
    go->transform().EnsureRect().anchoredPosition = {12, -7};
    auto* ui = go->AddComponent<UIComponentBase>();

    const eng::Vec3 p = ui->pos();
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, -7);
    EXPECT_EQ(p.z, 0);
    ui->pos({3, 4, 99});
    EXPECT_EQ(go->transform().rect()->anchoredPosition.x, 3);
    EXPECT_EQ(go->transform().rect()->anchoredPosition.y, 4);
    EXPECT_EQ(go->transform().localPosition().z, 0) << "z is ignored";
    EXPECT_EQ(&ui->rectTrans(), &go->transform());

    ui->setActive(false);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ComponentBaseTest, AnObjectWithoutARectangleIsReportedByName) {
    auto* ui = world.CreateObject("hero")->AddComponent<UIComponentBase>();
    // Caught by hand because the message, which carries the object's name, is compared as well as
    // the type.
    try {
        ui->pos();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "'hero' is not a UI element");
    }
}

}  // namespace
