/*
 * Tests the endless battle background: a row of equally wide tiles, copied from one template, that
 * shifts so it stays around the walking hero. Build hands the template, tile count, width and hero
 * to the single manager instance and steps one frame to create the row. The tests then move the
 * hero, usually step a frame, and compare the tiles' x positions from left to right. They also
 * follow the anchor, LastCharacterPos, which is the point the row is centred on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/combat/UnlimitedScrollSceneManager.h"

namespace {

using Xs = std::vector<float>;

// A battle scene's background segment (tagged "Environ", hidden as the battlefield hides it) and a
// hero who walks along x.
class UnlimitedScrollSceneManagerTest : public ::testing::Test {
protected:
    UnlimitedScrollSceneManagerTest() : engine(eng::Engine::Options{}) {
        eng::log::SetQuiet(true);
        // Shared, as a scene file is: the tiles are copies of it.
        segment = engine.world().Instantiate(std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({
            "name": "Ground", "tag": "Environ", "transform": {"position": [0, -2, 0]},
            "children": [{"name": "Grass"}]})")));
        segment->SetActive(false);
        hero = engine.world().CreateObject("Hero");
    }

    // Everything is set before the step, since the row is made from these values. The tiles are 10
    // wide in every test that builds a row.
    UnlimitedScrollSceneManager& Build(int32_t tiles) {
        UnlimitedScrollSceneManager& mgr = UnlimitedScrollSceneManager::Instance();
        mgr.BackGoundTemplate = segment;
        mgr.StartCount(tiles);
        mgr.SizeX(10);
        mgr.SetMainCharacter(hero, {0, 0, 0});
        engine.StepFixed();  // the row is built on the first frame
        return mgr;
    }
    // The manager sees the whole distance as one jump within one frame, however long it is.
    void WalkTo(float x) {
        hero->transform().SetPosition({x, 0, 0});
        engine.StepFixed();
    }
    // Positions are listed in the manager's own order, so a match also shows that a moved tile
    // changed ends in the list.
    static Xs TileXs(const UnlimitedScrollSceneManager& mgr) {
        Xs xs;
        for (const UsSceneNode& node : mgr.SceneNodes()) xs.push_back(node.SceneModel->transform().localPosition().x);
        return xs;
    }

    // Declared before the engine, so it is there for the engine's whole life, shutdown included.
    eng::log::Capture capture;
    eng::Engine engine;
    eng::GameObject* segment;
    eng::GameObject* hero;
};

TEST_F(UnlimitedScrollSceneManagerTest, ThreeTilesAreCentredOnTheOneUnderTheCharacter) {
    UnlimitedScrollSceneManager& mgr = Build(3);
    EXPECT_EQ(TileXs(mgr), (Xs{-10, 0, 10}));
    EXPECT_EQ(mgr.CurrentIndex(), 1);
    EXPECT_EQ(mgr.LastCharacterPos(), eng::Vec3{});
    for (const UsSceneNode& node : mgr.SceneNodes()) {
        eng::GameObject& tile = *node.SceneModel;
        EXPECT_EQ(tile.transform().parent(), &mgr.transform());
        EXPECT_TRUE(tile.activeSelf()) << "the hidden template's copies are shown";
        EXPECT_EQ(tile.name(), "Ground");
        EXPECT_NE(tile.Find("Grass"), nullptr);
        EXPECT_EQ(node.SizeX, 10);
    }
    EXPECT_FALSE(segment->activeSelf());

    struct Case {
        float x;
        int32_t tile;
    };
    // A tile owns its right edge but not its left one: slot 1, centred on 0, covers -5 (excluded)
    // to 5 (included). Slot 3 lies beyond the three tiles built, so the result is not limited to
    // the existing row.
    const Case cases[] = {{0, 1}, {5, 1}, {5.01f, 2}, {-4.99f, 1}, {-5, 0}, {15, 2}, {15.01f, 3}};
    for (const Case& c : cases) EXPECT_EQ(mgr.CheckPosIndex({c.x, 0, 0}), c.tile) << c.x;
}

TEST_F(UnlimitedScrollSceneManagerTest, WalkingRightMovesTheLeftmostTileAheadEachHalfTilePastTheAnchor) {
    UnlimitedScrollSceneManager& mgr = Build(3);
    WalkTo(5);
    EXPECT_EQ(TileXs(mgr), (Xs{-10, 0, 10})) << "the right edge still belongs to the middle tile";
    WalkTo(5.01f);
    // At 5.01 the hero is in slot 2, centred on 10, so the tile at -10 jumps to 20 and the anchor
    // becomes 10.
    EXPECT_EQ(TileXs(mgr), (Xs{0, 10, 20}));
    EXPECT_EQ(mgr.LastCharacterPos(), (eng::Vec3{10, 0, 0}));
    // Indices keep counting instead of wrapping round: with x = 10 * (index - 1), the tile at 20
    // is slot 3.
    EXPECT_EQ(mgr.SceneNodes().back().Index, 3);
    WalkTo(15.01f);
    EXPECT_EQ(TileXs(mgr), (Xs{10, 20, 30}));
    EXPECT_EQ(mgr.LastCharacterPos(), (eng::Vec3{20, 0, 0}));

    WalkTo(14.5f);
    EXPECT_EQ(TileXs(mgr), (Xs{0, 10, 20})) << "walking back moves the rightmost tile behind";
    EXPECT_EQ(mgr.SceneNodes().front().Index, 1) << "slot 1 is the tile centred on x = 0";
}

TEST_F(UnlimitedScrollSceneManagerTest, FourTilesAnchorOnTheGaps) {
    // An even row has no middle tile, so its anchor is a gap between two tiles. With width 10 the
    // gaps lie at multiples of 10.
    UnlimitedScrollSceneManager& mgr = Build(4);
    EXPECT_EQ(TileXs(mgr), (Xs{-15, -5, 5, 15}));
    EXPECT_EQ(mgr.LastCharacterPos(), eng::Vec3{});
    // On a tile centre, halfway between two gaps, the gap after the even slot wins.
    EXPECT_EQ(mgr.GetNearestGapGridPos({5, 0, 0}), (eng::Vec3{10, 0, 0}));
    // This centre is also halfway between two gaps, but its slot is odd (slot 1), so the gap
    // before it wins.
    EXPECT_EQ(mgr.GetNearestGapGridPos({-5, 0, 0}), (eng::Vec3{-10, 0, 0}));
    EXPECT_EQ(mgr.GetNearestGapGridPos({1, 0, 0}), eng::Vec3{});
    // Now 10 is the nearer gap, so the anchor moves there and the tile at -15 goes to 25.
    WalkTo(5.01f);
    EXPECT_EQ(TileXs(mgr), (Xs{-5, 5, 15, 25}));
    EXPECT_EQ(mgr.LastCharacterPos(), (eng::Vec3{10, 0, 0}));
}

TEST_F(UnlimitedScrollSceneManagerTest, AJumpOfTwoTilesOrMoreMovesNoTile) {
    UnlimitedScrollSceneManager& mgr = Build(3);
    // From slot 1 to slot 3 in one frame. The index follows the hero, but the row and its anchor
    // stay behind.
    WalkTo(25);
    EXPECT_EQ(TileXs(mgr), (Xs{-10, 0, 10}));
    EXPECT_EQ(mgr.CurrentIndex(), 3);
    EXPECT_EQ(mgr.LastCharacterPos(), eng::Vec3{});
}

TEST_F(UnlimitedScrollSceneManagerTest, TheTeleportFixMovesTheRowAfterTheCharacter) {
    UnlimitedScrollSceneManager& mgr = Build(3);
    hero->transform().SetPosition({30, 0, 0});
    // Called before any frame is stepped, so the row is still around 0. The hero is in slot 4,
    // which puts the front tile in slot 3, at 20.
    mgr.TeleportFix(hero);
    EXPECT_EQ(TileXs(mgr), (Xs{20, 30, 40}));
    EXPECT_EQ(mgr.SceneNodes().front().Index, 3);
    EXPECT_EQ(mgr.LastCharacterPos(), (eng::Vec3{30, 0, 0}));
    engine.StepFixed();
    EXPECT_EQ(TileXs(mgr), (Xs{20, 30, 40})) << "standing on the anchor: nothing to recycle";

    hero->transform().SetPosition({40, 0, 0});
    mgr.TeleportFix(hero);
    EXPECT_EQ(TileXs(mgr), (Xs{30, 40, 50})) << "one tile over: one tile moves";
    engine.StepFixed();
    mgr.TeleportFix(hero);
    EXPECT_EQ(TileXs(mgr), (Xs{30, 40, 50})) << "the same tile: nothing moves";
}

TEST_F(UnlimitedScrollSceneManagerTest, TheSceneAnchorGivesTheTileWidthAndDepth) {
    UnlimitedScrollSceneManager& mgr = UnlimitedScrollSceneManager::Instance();
    EXPECT_EQ(mgr.GetSceneAnchorSizeX(), (eng::Vec2{90, 10})) << "no anchor in the scene";

    eng::GameObject* anchor = engine.world().Instantiate(nlohmann::json::parse(R"({
        "name": "Scenery", "transform": {"position": [0, 0, 4]},
        "children": [{"name": "_anchor_mid", "transform": {"position": [0, 0, 8]},
                      "children": [{"name": "L", "transform": {"position": [3, 0, 0]}},
                                   {"name": "R", "transform": {"position": [-17, 0, 0]}}]}]})"));
    // The width is the distance between the two children, 3 - (-17) = 20, whichever side each is
    // on. The depth is the anchor's world z, 4 + 8 = 12.
    EXPECT_EQ(mgr.GetSceneAnchorSizeX(), (eng::Vec2{20, 12}));

    engine.world().Destroy(anchor->Find("_anchor_mid/R"));
    engine.StepFixed();
    // Cleared after the step, so that the captured text comes from the measurement alone.
    capture.Clear();
    EXPECT_EQ(mgr.GetSceneAnchorSizeX(), (eng::Vec2{90, 10}));
    EXPECT_EQ(capture.text(),
              "[W] _anchor_mid needs two children to measure the scene, it has 1; the scene is taken as 90 wide and 10 "
              "deep\n");
}

TEST_F(UnlimitedScrollSceneManagerTest, DisposeTakesTheTilesWithIt) {
    UnlimitedScrollSceneManager& mgr = Build(3);
    // A handle turns false once its object is gone, so it can be tested after the tile is
    // destroyed; a raw pointer could not.
    eng::Handle<eng::GameObject> tile = mgr.SceneNodes().front().SceneModel;
    mgr.Dispose();
    engine.StepFixed();
    EXPECT_FALSE(tile);
    EXPECT_EQ(engine.world().Find("UnlimitedScrollSceneManager"), nullptr);
    // Tiles and template share this name, so the search must find the template and no leftover
    // tile.
    EXPECT_EQ(engine.world().Find("Ground"), segment) << "the scene's own segment stays";
}

}  // namespace
