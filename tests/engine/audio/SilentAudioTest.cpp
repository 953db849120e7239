/*
 * Checks the backend that makes no sound but still keeps time: clip lengths come from WAV headers,
 * and whether a voice plays follows from the game time given to Update. Helpers write and load a
 * WAV of a wanted length and put a source for it on a new object. Tests then move time forward and
 * ask the sources. A failed load gives a null clip, which a source must accept quietly.
 */
#include "engine/audio/SilentAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

class SilentAudioTest : public ::testing::Test {
protected:
    SilentAudioTest() : world(registry) { log::SetQuiet(true); }

    // A clip of 8000 Hz mono samples lasting the given seconds.
    std::shared_ptr<AudioClip> Clip(double seconds, const std::string& name = "clip") {
        const auto file = dir / (name + ".wav");
        // Half a second makes 4000 frames. Rounding keeps a product that falls just below a whole
        // number from losing a frame.
        WriteBytes(file, WavBytes{.frames = static_cast<uint32_t>(std::lround(seconds * 8000))}.Build());
        return audio.LoadClip(name, file);
    }
    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto* source = world.CreateObject("emitter")->AddComponent<AudioSource>();
        // The component is added directly, not from a template, so the backend has to be handed
        // over here.
        source->SetBackend(&audio);
        source->clip = std::move(clip);
        source->loop = loop;
        return source;
    }

    TempDir dir;
    log::Capture capture;
    SilentAudio audio;
    ComponentRegistry registry;
    World world;  // after the backend: sources stop their voices while the world is torn down
};

TEST_F(SilentAudioTest, ClipsTakeTheirLengthFromTheWavHeaderAndKeepTheirKey) {
    auto first = Clip(0.5, "coin");
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->length(), 0.5);
    // The same file under a second key must give a clip with the new key, not the first clip's.
    auto again = audio.LoadClip("Coin2", dir / "coin.wav");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->key(), "Coin2");
    EXPECT_EQ(again->file(), dir / "coin.wav");

    // Only WAV headers are understood headless; anything else plays for a second.
    WriteBytes(dir / "theme.ogg", "OggS and then some");
    auto ogg = audio.LoadClip("Theme", dir / "theme.ogg");
    ASSERT_NE(ogg, nullptr);
    EXPECT_DOUBLE_EQ(ogg->length(), 1.0);
    EXPECT_EQ(capture.Count("[W] " + (dir / "theme.ogg").string()), 1u) << capture.text();
}

TEST_F(SilentAudioTest, UnreadableClipsLogOnceNamingTheFileAndPlayNothing) {
    // Thirty bytes end inside the format chunk: 12 for the RIFF and WAVE marks, 8 for the chunk's
    // header, then 10 of its 16 bytes.
    const std::string truncated = WavBytes{.frames = 100}.Build().substr(0, 30);
    WriteBytes(dir / "cut.wav", truncated);
    EXPECT_EQ(audio.LoadClip("Cut", dir / "cut.wav"), nullptr);
    EXPECT_TRUE(capture.Contains("[E] audio clip 'Cut': " + (dir / "cut.wav").string() + ": truncated WAV header"))
        << capture.text();

    const auto missing = dir / "missing.wav";
    EXPECT_EQ(audio.LoadClip("Hit", missing), nullptr);
    EXPECT_EQ(audio.LoadClip("Hit", missing), nullptr);
    // Both loads fail, but the path appears in the log once.
    EXPECT_EQ(capture.Count(missing.string()), 1u) << capture.text();

    // Cleared before the third load, so the empty log at the end covers that load as well as Play
    // and Stop on a null clip.
    capture.Clear();
    AudioSource* source = Source(audio.LoadClip("Hit", missing));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->Stop();
    EXPECT_EQ(capture.text(), "");
}

TEST_F(SilentAudioTest, IsPlayingFollowsTheGameTimeHandedIn) {
    audio.Update(0);
    AudioSource* once = Source(Clip(0.5));
    AudioSource* looped = Source(Clip(0.5), true);
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->isPlaying());
    // Update takes the absolute game time, not a step. The clip started at 0 and lasts 0.5 s, so
    // it still plays at 0.4 and is over at 0.6.
    audio.Update(0.4);
    EXPECT_TRUE(once->isPlaying());
    audio.Update(0.6);
    EXPECT_FALSE(once->isPlaying());
    audio.Update(100);
    EXPECT_TRUE(looped->isPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());

    // Play restarts the clip from its beginning.
    once->Play();
    audio.Update(100.4);
    once->Play();
    // This is 0.8 s after the first Play but 0.4 s after the second, so the clip plays only if the
    // second began it anew. At 100.9 its half second is up.
    audio.Update(100.8);
    EXPECT_TRUE(once->isPlaying());
    audio.Update(100.9);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(SilentAudioTest, ManySourcesKeepTheirOwnClocks) {
    // More sources than a mixer has channels at first, each with its own length.
    std::vector<AudioSource*> sources;
    // Lengths run from 0.1 s to 4 s, each clip with its own name and so its own file.
    for (int i = 1; i <= 40; ++i) sources.push_back(Source(Clip(i * 0.1, "clip" + std::to_string(i))));
    audio.Update(2);
    for (auto* s : sources) s->Play();
    // All started at 2, so 2.05 s have passed: clip 20, of 2.0 s, has ended and clip 21, of 2.1 s,
    // still plays. The extra 0.05 keeps the check clear of the exact end.
    audio.Update(4.05);
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(sources[i - 1]->isPlaying(), i > 20) << "clip of " << i * 0.1 << " s";
}

TEST_F(SilentAudioTest, CreateGivesTheSilentBackendHeadless) {
    // The backend lives until the end of this statement, long enough to look at its type.
    EXPECT_NE(dynamic_cast<SilentAudio*>(AudioBackend::Create(true).get()), nullptr);
}

}  // namespace
}  // namespace eng
