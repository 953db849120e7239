/*
 * Checks SoundMgr on the shipped content: effects and music are played on emitters taken from a
 * pool, and an emitter goes back when its sound ends. The tests see a sound as an active emitter
 * under the pool object and move the engine's clock frame by frame past the clip lengths. Clips
 * load in the background, so most tests first run 0.2 seconds. The SfxHolder type, the catalog,
 * ResMgr and the emitter pool are set up before SoundMgr, and the services are disposed in the
 * reverse order.
 */
#include "game/assets/SoundMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"
#include "game/assets/ResPoolMgr.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SfxHolder.h"

namespace FrameWork {
namespace {

// Sound on the shipped content, headless (silent, with the real clip lengths): the emitter pool is
// prepared as the effects manager prepares it, and the clips have arrived.
class SoundMgrTest : public ::testing::Test {
protected:
    SoundMgrTest() : engine(Options()) {
        eng::log::SetQuiet(true);
        // The emitter objects carry this component, so its type has to be known before their
        // template is built.
        engine.registry().Register<SfxHolder>(SfxHolder::kTypeName);
        EXPECT_TRUE(engine.assets().LoadCatalog(engine.options().contentDir));
        ResMgr::Instance().Init();
        ResPoolMgr::Instance().Init();
        ResPoolMgr::Instance().InitPool(SoundMgr::kEmitterPool, 5);
        SoundMgr::Instance().Init();
    }
    ~SoundMgrTest() override {
        SoundMgr::Instance().Dispose();
        ResPoolMgr::Instance().Dispose();
        ResMgr::Instance().Dispose();
    }
    static eng::Engine::Options Options() {
        eng::Engine::Options o;
        o.contentDir = BRINDLEWICK_CONTENT_DIR;
        return o;
    }
    void RunFor(double seconds) {
        // The end is fixed once from the current time. The small margin absorbs the rounding in
        // the summed frame times, which could otherwise cost one frame too many.
        for (double end = engine.time().time() + seconds; engine.time().time() < end - 1e-9;) engine.StepFixed();
    }
    // The emitters out of the pool, playing.
    std::vector<eng::GameObject*> Sounding() {
        // A playing emitter stays a child of its pool, so being active is what tells it from an
        // idle one. Without a pool the result is empty.
        std::vector<eng::GameObject*> out;
        eng::GameObject* pool = engine.world().Find(std::string("ResPoolMgr/Pool_") + SoundMgr::kEmitterPool);
        for (size_t i = 0; pool && i < pool->transform().childCount(); ++i) {
            eng::GameObject& emitter = pool->transform().GetChild(i)->gameObject();
            if (emitter.activeSelf()) out.push_back(&emitter);
        }
        return out;
    }

    eng::log::Capture capture;
    eng::Engine engine;
};

TEST_F(SoundMgrTest, ASoundAskedForBeforeItsClipArrivesOrWithoutOneIsReportedAndNotPlayed) {
    // No frame has run since Init, so no clip can have arrived. The log uses the clip's own name,
    // "coin".
    SoundMgr::Instance().playEffect(SOUND_NAME::BONUS_EFFECT);
    EXPECT_TRUE(capture.Contains("[E] effect_name coin Cant Found\n")) << "the clip is still loading";
    RunFor(0.2);
    EXPECT_TRUE(SoundMgr::Instance().HasClip(SOUND_NAME::MENU_OUT));
    SoundMgr::Instance().playEffect("nope");
    SoundMgr::Instance().playBackgrundMusic("quiet");
    EXPECT_TRUE(capture.Contains("[E] effect_name nope Cant Found\n"));
    EXPECT_TRUE(capture.Contains("[E] music_name quiet Cant Found\n"));
    EXPECT_TRUE(Sounding().empty());
}

TEST_F(SoundMgrTest, TwoEffectsOverlapOnTwoEmittersThatGoBackWhenTheyEnd) {
    RunFor(0.2);
    SoundMgr::Instance().playEffect(SOUND_NAME::BONUS_EFFECT);
    SoundMgr::Instance().playEffect(SOUND_NAME::BONUS_EFFECT);
    const std::vector<eng::GameObject*> out = Sounding();
    ASSERT_EQ(out.size(), 2u);
    for (eng::GameObject* emitter : out) EXPECT_EQ(emitter->GetComponent<SfxHolder>()->state(), PLAY_STATE::playing);
    // 0.5 s is within the 0.65 s of the clip; the next 0.3 s bring the total to 0.8 s and past its
    // end.
    RunFor(0.5);
    EXPECT_EQ(Sounding().size(), 2u) << "the coin lasts 0.65 s";
    RunFor(0.3);
    EXPECT_TRUE(Sounding().empty());
    // The pointers are still good after the sounds end, because the pool keeps its emitters
    // instead of destroying them.
    for (eng::GameObject* emitter : out) EXPECT_EQ(emitter->GetComponent<SfxHolder>()->state(), PLAY_STATE::stopped);
}

TEST_F(SoundMgrTest, MusicStartsAgainOnAFreshEmitterEachTimeItEnds) {
    RunFor(0.2);
    SoundMgr::Instance().playBackgrundMusic(SOUND_NAME::GAME_MUSIC);
    std::vector<eng::GameObject*> played = Sounding();
    ASSERT_EQ(played.size(), 1u);
    // The battle loop lasts about 13.1 s: three passes.
    for (int pass = 0; pass < 3; ++pass) {
        // The loop after this steps until the playing set is no longer just the last emitter,
        // which is the moment the track changes over. The limit of 60 s ends it if that never
        // happens; three passes need about 39.5 s.
        RunFor(0.5);
        while (Sounding() == std::vector<eng::GameObject*>{played.back()} && engine.time().time() < 60) engine.StepFixed();
        const std::vector<eng::GameObject*> now = Sounding();
        // The wait stops at the first frame that differs, so a frame with silence or with two
        // tracks between the passes would fail here.
        ASSERT_EQ(now.size(), 1u) << "one track at a time";
        EXPECT_NE(now[0], played.back()) << "a fresh emitter";
        EXPECT_FALSE(played.back()->activeSelf()) << "the last one is back in its pool";
        played.push_back(now[0]);
    }
    // 0.2 s of loading and three passes of 13.1 s make 39.5 s. The passes must follow each other
    // with almost no gap to stay within half a second.
    EXPECT_NEAR(engine.time().time(), 0.2 + 3 * 13.1, 0.5);
}

TEST_F(SoundMgrTest, MusicSwitchedOffStopsAtOnceAndStaysSilentUntilSwitchedOnAgain) {
    RunFor(0.2);
    SoundMgr& sound = SoundMgr::Instance();
    sound.playBackgrundMusic(SOUND_NAME::GAME_MUSIC);
    ASSERT_EQ(Sounding().size(), 1u);
    sound.SetMusicOn(false);
    // No frame runs in between, so the emitters must be stopped within the call itself.
    EXPECT_TRUE(Sounding().empty()) << "the playing loop stops";
    sound.playBackgrundMusic(SOUND_NAME::GAME_MUSIC);  // a screen asking for music meanwhile
    // 30 s is longer than two passes of the loop, so a restart at the end of a track would show.
    RunFor(30);
    EXPECT_TRUE(Sounding().empty()) << "no loop starts again while music is off";
    sound.SetMusicOn(true);
    // A request made while music is off is kept: the loop that was stopped and the one asked for
    // meanwhile make two.
    EXPECT_EQ(Sounding().size(), 2u) << "both loops asked for play again";
}

TEST_F(SoundMgrTest, EffectsSwitchedOffPlayNothing) {
    RunFor(0.2);
    SoundMgr::Instance().SetSoundOn(false);
    SoundMgr::Instance().playEffect(SOUND_NAME::BONUS_EFFECT);
    EXPECT_TRUE(Sounding().empty());
    SoundMgr::Instance().SetSoundOn(true);
    SoundMgr::Instance().playEffect(SOUND_NAME::BONUS_EFFECT);
    // Unlike music, an effect asked for while sound is off is dropped. Only the new one plays.
    EXPECT_EQ(Sounding().size(), 1u);
}

TEST_F(SoundMgrTest, AnEmitterWithoutASoundSourceEndsItsTurnWithoutPlaying) {
    eng::GameObject* bare = engine.world().CreateObject("Bare");
    // The object has nothing but this holder, so there is no source to play on.
    auto* holder = bare->AddComponent<SfxHolder>();
    int stops = 0;
    holder->OnSoundStop = [&](eng::GameObject* emitter) {
        EXPECT_EQ(emitter, bare);
        ++stops;
    };
    // With no clip and no source the turn must still end and report its emitter, or whoever waits
    // for the callback would wait forever.
    holder->Play(nullptr);
    RunFor(0.1);
    // The turn is over by now, so this second stop must not report again.
    holder->GoToStopped();
    EXPECT_EQ(stops, 1) << "once per sound";
}

}  // namespace
}  // namespace FrameWork
