#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/WavHeader.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSounds = fs::path(BRINDLEWICK_CONTENT_DIR) / "sounds";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every .wav of a folder, by file stem.
std::map<std::string, fs::path> Wavs(const fs::path& dir) {
    std::map<std::string, fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".wav") out[entry.path().stem().string()] = entry.path();
    return out;
}

// The 16-bit samples of a PCM WAV file (its data chunk, wherever it sits).
std::vector<int16_t> Samples(const fs::path& file) {
    const std::string bytes = ReadAll(file);
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t length = 0;
        std::memcpy(&length, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "data") == 0) {
            std::vector<int16_t> out(std::min<size_t>(length, bytes.size() - at - 8) / 2);
            std::memcpy(out.data(), bytes.data() + at + 8, out.size() * 2);
            return out;
        }
        at += 8 + length + (length & 1);
    }
    throw std::runtime_error(file.string() + ": no data chunk");
}

// The shipped sounds are the synthesizer's output: a hand edit, or a change to the script without
// regenerating, shows up here, and so does a sound left over from an old name.
TEST(GenSoundsTest, ShippedSoundsAreTheGeneratorsOutput) {
    const fs::path out = fs::temp_directory_path() / ("bw-gen-sounds-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path script = fs::path(BRINDLEWICK_CONTENT_DIR).parent_path() / "tools" / "gen_sounds.py";
    const std::string cmd = "python3 " + script.string() + " --out " + out.string() + " >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const auto made = Wavs(out);
    const auto shipped = Wavs(kSounds);
    std::vector<std::string> madeNames, shippedNames;
    for (const auto& [stem, file] : made) madeNames.push_back(stem);
    for (const auto& [stem, file] : shipped) shippedNames.push_back(stem);
    EXPECT_EQ(madeNames, shippedNames);
    for (const auto& [stem, file] : made) {
        if (!shipped.count(stem)) continue;
        // Compared as a whole rather than printed: a megabyte of samples says nothing in a log.
        EXPECT_TRUE(ReadAll(file) == ReadAll(shipped.at(stem)))
            << stem << ".wav differs from what tools/gen_sounds.py writes: regenerate it";
    }
    fs::remove_all(out);
}

struct SoundCase {
    const char* stem;
    double minSeconds;
    double maxSeconds;
    bool loops;
};

// Music loops for tens of seconds; effects are short enough to overlap freely on pooled emitters.
constexpr SoundCase kSoundCases[] = {
    {"bj", 20.0, 30.0, true},        {"ingame", 10.0, 30.0, true},     {"button", 0.03, 0.3, false},
    {"coin", 0.2, 1.0, false},       {"menu_show", 0.15, 0.6, false},  {"menu_out", 0.15, 0.6, false},
    {"ATK01", 0.1, 0.6, false},      {"ATK02", 0.1, 0.6, false},       {"ATK03", 0.1, 0.6, false},
    {"ATK04", 0.1, 0.6, false},      {"ATK05", 0.1, 0.6, false},
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.stem; }

class ShippedSoundTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(ShippedSoundTest, IsSmallMonoPcmAndNeverClips) {
    const SoundCase& c = GetParam();
    const fs::path file = kSounds / (std::string(c.stem) + ".wav");
    const eng::WavHeader h = eng::WavHeader::Read(file);
    EXPECT_EQ(h.format, 1);
    EXPECT_EQ(h.channels, 1);
    EXPECT_EQ(h.bitsPerSample, 16);
    EXPECT_EQ(h.sampleRate, 22050u);
    EXPECT_GE(h.seconds(), c.minSeconds);
    EXPECT_LE(h.seconds(), c.maxSeconds);

    const auto samples = Samples(file);
    ASSERT_FALSE(samples.empty());
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int{s}));
    EXPECT_LT(peak, 32767) << "a sample sits at full scale: the sound clips";
    EXPECT_GT(peak, 32767 / 4) << "the sound is nearly silent";
    if (!c.loops) {
        // A one-shot fades in and out, so it neither starts nor ends with a click.
        EXPECT_EQ(samples.front(), 0);
        EXPECT_EQ(samples.back(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sounds, ShippedSoundTest, ::testing::ValuesIn(kSoundCases),
                         [](const auto& info) { return std::string(info.param.stem); });

// A seamless loop steps from its last sample to its first no further than between ordinary
// neighbours inside it; a track whose tails were cut at the end jumps at the seam.
TEST(GenSoundsTest, MusicLoopsWithoutASeam) {
    for (const SoundCase& c : kSoundCases) {
        if (!c.loops) continue;
        SCOPED_TRACE(c.stem);
        const auto samples = Samples(kSounds / (std::string(c.stem) + ".wav"));
        ASSERT_GT(samples.size(), 2u);
        std::vector<int> steps;
        for (size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
        const auto ninetieth = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 9 / 10);
        std::nth_element(steps.begin(), ninetieth, steps.end());
        EXPECT_LE(std::abs(samples.front() - samples.back()), *ninetieth);
    }
}

TEST(GenSoundsTest, AllSoundsTogetherStayUnderTwoMegabytes) {
    uintmax_t total = 0;
    for (const auto& [stem, file] : Wavs(kSounds)) total += fs::file_size(file);
    EXPECT_LT(total, 2u * 1024 * 1024);
}

// The sound device decodes every shipped file, at the length its header gives. Runs on SDL's dummy
// driver, which needs no hardware.
TEST(GenSoundsTest, TheMixerLoadsEveryShippedSound) {
    eng::log::SetQuiet(true);
    eng::log::Capture capture;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<eng::MixerAudio> audio;
    try {
        audio = std::make_unique<eng::MixerAudio>();
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << e.what();
    }
    const auto wavs = Wavs(kSounds);
    ASSERT_FALSE(wavs.empty());
    for (const auto& [stem, file] : wavs) {
        auto clip = audio->LoadClip(stem, file);
        ASSERT_NE(clip, nullptr) << stem << ": " << capture.text();
        EXPECT_NEAR(clip->length(), eng::WavHeader::Read(file).seconds(), 0.01) << stem;
    }
}

}  // namespace
