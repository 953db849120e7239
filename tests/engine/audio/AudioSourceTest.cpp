/*
 * Checks how an audio source drives its backend: which template properties reach it, when a voice
 * is stopped and when playing is refused. A fake backend records each Play and Stop as text and
 * keeps the set of voices not yet stopped, so tests can look at the calls or at what still sounds.
 * The fixture registers the source type with that backend, and most sources are made by
 * instantiating a template.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Records what sources ask of their backend; voices play until stopped.
class FakeAudio final : public AudioBackend {
public:
    Voice Play(const AudioClip& clip, bool loop, float volume) override {
        // The volume is cut to its first three characters: 0.8 prints as 0.800000 and is recorded
        // as 0.8.
        calls.push_back("Play " + clip.key() + (loop ? " loop " : " once ") + std::to_string(volume).substr(0, 3));
        live.insert(next);
        // The number rises with each play, so a replayed source gets a new voice and the old one
        // can be told apart from it.
        return next++;
    }
    void Stop(Voice voice) override {
        calls.push_back("Stop");
        live.erase(voice);
    }
    bool IsPlaying(Voice voice) const override { return live.count(voice) > 0; }
    void Update(double) override {}

    std::vector<std::string> calls;
    std::set<Voice> live;

protected:
    double Decode(const std::filesystem::path&) override { return 1; }

private:
    Voice next = 1;
};

using Calls = std::vector<std::string>;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : world(registry) {
        log::SetQuiet(true);
        // Has to come before a template is instantiated: the registration is what ties the type
        // name to the component and to this backend.
        AudioSource::Register(registry, audio);
    }
    // A source made from a template, as the game's prefabs make them.
    AudioSource* FromTemplate(nlohmann::json props) {
        props["type"] = "AudioSource";
        GameObject* go = world.Instantiate({{"name", "music"}, {"components", {props}}});
        auto* source = go->GetComponent<AudioSource>();
        // The clip is set in code, not by the template, so no audio file is needed; its key is
        // what the fake writes down.
        source->clip = std::make_shared<AudioClip>("Theme", "theme.wav", 1.0);
        return source;
    }

    log::Capture capture;
    FakeAudio audio;
    ComponentRegistry registry;
    // Declared after the registry it is built from and after the backend, so it is destroyed
    // before both, while sources can still reach them.
    World world;
};

TEST_F(AudioSourceTest, TemplatesSetLoopAndVolumeAndReachTheBackend) {
    AudioSource* source = FromTemplate({{"loop", true}, {"volume", 0.8}});
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio.calls, (Calls{"Play Theme loop 0.8"}));

    // Empty properties show the defaults: play once, at full volume.
    AudioSource* plain = FromTemplate(nlohmann::json::object());
    plain->Play();
    EXPECT_EQ(audio.calls.back(), "Play Theme once 1.0");
}

TEST_F(AudioSourceTest, MalformedPropertiesNameTheProperty) {
    const struct {
        nlohmann::json props;
        const char* fault;
    } cases[] = {
        {{{"loop", "yes"}}, "\"loop\" must be true or false"},
        {{{"volume", 1.5}}, "\"volume\" must be a number from 0 to 1"},
        {{{"volume", "loud"}}, "\"volume\" must be a number from 0 to 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.props.dump());
        try {
            // Reaching the next line means the bad value was accepted; that fails this case, and
            // the loop still goes on to the others.
            FromTemplate(c.props);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheVoice) {
    AudioSource* disabled = FromTemplate({{"loop", true}});
    AudioSource* inactive = FromTemplate({{"loop", true}});
    AudioSource* destroyed = FromTemplate({{"loop", true}});
    for (auto* s : {disabled, inactive, destroyed}) s->Play();
    // Three ways to silence a source: its own switch, its object's switch and the object's
    // destruction. The fake never ends a voice by itself, so a Stop must have reached it in each
    // case.
    disabled->SetEnabled(false);
    inactive->gameObject().SetActive(false);
    world.Destroy(&destroyed->gameObject());
    world.FlushDestroyed();
    EXPECT_TRUE(audio.live.empty());
    EXPECT_FALSE(disabled->isPlaying());

    // A disabled source refuses to start: nothing would ever stop it.
    audio.calls.clear();
    disabled->Play();
    EXPECT_EQ(audio.calls, Calls{});
    EXPECT_EQ(capture.Count("[W] AudioSource on 'music' cannot play while it is disabled"), 1u) << capture.text();
}

TEST_F(AudioSourceTest, PlayingAgainStopsThePreviousVoice) {
    AudioSource* source = FromTemplate({{"loop", true}});
    source->Play();
    source->Play();
    // Two plays leave one live voice. Without the stop, the first loop would run on with its
    // source holding only the newer voice.
    EXPECT_EQ(audio.live.size(), 1u);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, ASourceWithoutABackendSaysSo) {
    // Adding the component directly goes past the registered template path, so this source never
    // receives a backend. Play must then log an error and leave it silent.
    auto* source = world.CreateObject("orphan")->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>("Hit", "hit.wav", 1.0);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(capture.Contains("[E] AudioSource on 'orphan' has no audio backend")) << capture.text();
}

}  // namespace
}  // namespace eng
