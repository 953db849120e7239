/*
 * Checks the WAV header reader on files built byte by byte and written to a temporary folder. One
 * table holds well-formed files with the values expected from them; the other holds broken ones,
 * each of which must throw an error naming both the file and the fault. A new variant needs just a
 * new row.
 */
#include "engine/audio/WavHeader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/engine/audio/WavBytes.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

// The expected values are written out by hand, not worked out from wav, so a mistake in the
// builder cannot hide one in the reader.
struct Good {
    const char* name;
    WavBytes wav;
    uint16_t channels;
    uint32_t sampleRate;
    uint16_t bits;
    uint64_t dataBytes;
    double seconds;
};

TEST(WavHeaderTest, ReadsTheFormatAndLengthOfWellFormedFiles) {
    // Seconds are data bytes over bytes per second. For the stereo row, 11025 frames of 4 bytes
    // make 44100 bytes, and 44100 frames a second take 176400, hence 0.25.
    const Good cases[] = {
        {"8-bit mono", {.frames = 4000}, 1, 8000, 8, 4000, 0.5},
        {"16-bit stereo", {.channels = 2, .sampleRate = 44100, .bits = 16, .frames = 11025}, 2, 44100, 16, 44100, 0.25},
        // An odd-length chunk before the data is skipped with its pad byte.
        {"24-bit after a LIST chunk",
         {.sampleRate = 48000, .bits = 24, .frames = 24000, .before = WavBytes::Chunk("LIST", "INFOabc")},
         1, 48000, 24, 72000, 0.5},
        // Streamed writers leave the data length at its maximum: the bytes present count.
        {"open-ended data length", {.frames = 2000, .declaredData = 0xFFFFFFFF}, 1, 8000, 8, 2000, 0.25},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "clip.wav", c.wav.Build());
        const WavHeader h = WavHeader::Read(dir / "clip.wav");
        EXPECT_EQ(h.channels, c.channels);
        EXPECT_EQ(h.sampleRate, c.sampleRate);
        EXPECT_EQ(h.bitsPerSample, c.bits);
        EXPECT_EQ(h.dataBytes, c.dataBytes);
        EXPECT_DOUBLE_EQ(h.seconds(), c.seconds);
    }
}

TEST(WavHeaderTest, FaultsNameTheFileAndWhatIsWrong) {
    const std::string good = WavBytes{.frames = 100}.Build();
    // A good file here has 12 bytes of RIFF and WAVE marks, 24 of format chunk, then the data
    // chunk. A cut at 30 falls inside the format, while one at 36 leaves it whole and takes away
    // just the data. Each fault is a part of the message, not all of it.
    const struct {
        const char* name;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"empty file", "", "truncated WAV header"},
        {"cut inside fmt", good.substr(0, 30), "truncated WAV header"},
        {"cut before data", good.substr(0, 36), "no data chunk"},
        {"not RIFF", "OggS" + good.substr(4), "not a RIFF WAVE file"},
        {"no sample rate", WavBytes{.sampleRate = 0, .frames = 10}.Build(), "no sample rate"},
        {"no channels", WavBytes{.channels = 0, .frames = 10}.Build(), "no channels"},
        {"data before fmt", "RIFF" + WavBytes::U32(12) + "WAVE" + WavBytes::Chunk("data", "ab"), "before its fmt"},
    };
    TempDir dir;
    const auto file = dir / "broken.wav";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(file, c.bytes);
        // Read must throw. If it returns, the failure is noted for this row and the remaining rows
        // still run.
        try {
            WavHeader::Read(file);
            ADD_FAILURE() << "read without a fault";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
    // A file that was never written must raise the same exception type as a malformed one, so
    // callers need one handler.
    EXPECT_THROW(WavHeader::Read(dir / "missing.wav"), std::runtime_error);
}

}  // namespace
}  // namespace eng
