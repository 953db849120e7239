/*
 * Checks the mixer backend on real playback: small WAV files are loaded, played, looped and
 * stopped, and failures are logged. The fixture picks the driver through the environment before
 * making the backend, and skips its tests when that throws. The last test stands outside the
 * fixture and names a driver that does not exist, to see creation fall back to silence.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/audio/SilentAudio.h"
#include "engine/log/Log.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

// Runs on SDL's dummy driver, which consumes samples in real time without hardware.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetQuiet(true);
        // SDL reads this variable as audio starts up, so it must be set before the backend is
        // made. The 1 replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        try {
            audio = std::make_unique<MixerAudio>();
        } catch (const std::runtime_error& e) {
            // A skip in SetUp also keeps the test body from running, so no test meets the null
            // audio.
            GTEST_SKIP() << e.what();
        }
        WriteBytes(dir / "blip.wav", WavBytes{.frames = 800}.Build());  // 0.1 s
    }
    // Waits up to a second of real time for the voice to end.
    bool EndsSoon(AudioBackend::Voice voice) {
        for (int i = 0; i < 100 && audio->IsPlaying(voice); ++i) SDL_Delay(10);
        return !audio->IsPlaying(voice);
    }

    TempDir dir;
    log::Capture capture;
    std::unique_ptr<MixerAudio> audio;
};

TEST_F(MixerAudioTest, VoicesEndWithTheirClipAndLoopsPlayOn) {
    auto blip = audio->LoadClip("Blip", dir / "blip.wav");
    ASSERT_NE(blip, nullptr);
    EXPECT_NEAR(blip->length(), 0.1, 0.005);

    const auto once = audio->Play(*blip, false, 1.0f);
    const auto looped = audio->Play(*blip, true, 0.5f);
    // Asked right after playing, since the clip lasts only 0.1 s of real time.
    EXPECT_TRUE(audio->IsPlaying(once));
    EXPECT_TRUE(EndsSoon(once));
    EXPECT_TRUE(audio->IsPlaying(looped));
    audio->Stop(looped);
    EXPECT_FALSE(audio->IsPlaying(looped));

    // The channel the first voice used plays something new; the old voice stays finished.
    const auto next = audio->Play(*blip, true, 1.0f);
    EXPECT_TRUE(audio->IsPlaying(next));
    // A voice must therefore stand for one playing, not for a channel; otherwise the old one would
    // seem to come back to life here.
    EXPECT_FALSE(audio->IsPlaying(once));
}

TEST_F(MixerAudioTest, ChannelsGrowForACrowdOfSounds) {
    auto blip = audio->LoadClip("Blip", dir / "blip.wav");
    ASSERT_NE(blip, nullptr);
    std::vector<AudioBackend::Voice> voices;
    // Eight more than the starting channels, all looping so that none ends and frees its channel
    // while the others start.
    for (int i = 0; i < MixerAudio::kChannels + 8; ++i) voices.push_back(audio->Play(*blip, true, 0.1f));
    for (auto v : voices) EXPECT_TRUE(audio->IsPlaying(v));
}

TEST_F(MixerAudioTest, AnUnreadableFileLogsItsName) {
    // Four bytes of signature with nothing behind them, so the file exists but cannot be decoded.
    WriteBytes(dir / "noise.wav", "RIFF");
    EXPECT_EQ(audio->LoadClip("Noise", dir / "noise.wav"), nullptr);
    EXPECT_EQ(capture.Count("[E] audio clip 'Noise': " + (dir / "noise.wav").string()), 1u) << capture.text();
}

TEST(AudioBackendTest, FallsBackToSilenceWithOneLineWhenNoDeviceOpens) {
    log::SetQuiet(true);
    log::Capture capture;
    // This outlasts the test, as the environment belongs to the process; the fixture sets its own
    // driver again in every SetUp.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = AudioBackend::Create(false);
    EXPECT_NE(dynamic_cast<SilentAudio*>(audio.get()), nullptr);
    EXPECT_EQ(capture.Count("[W] no sound: "), 1u) << capture.text();
}

}  // namespace
}  // namespace eng
