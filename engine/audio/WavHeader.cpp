/*
 * Works out how long a WAV file plays from its headers, without reading the samples. Read walks
 * the chunks in file order, takes the format from the fmt chunk and stops at the data chunk, whose
 * size it notes. ReadFormat rejects the zero values that seconds() would otherwise divide by.
 */
#include "engine/audio/WavHeader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace eng {
namespace {

// Low byte first: the bytes 0x44 0xAC give 0xAC44, which is 44100.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The upper half is widened before the shift, since shifting it as a signed int could overflow.
uint32_t U32(const unsigned char* p) { return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16; }

// These formats are timed by whole frames of a fixed size; the others go by the header's byte
// rate.
bool IsLinear(uint16_t format) { return format == 1 || format == 3 || format == 0xFFFE; }

// Reads the chunks of one file front to back, skipping the bodies it does not need.
class ChunkReader {
public:
    explicit ChunkReader(const std::filesystem::path& file) : file_(file), in_(file, std::ios::binary) {
        if (!in_) throw Fault("cannot open the file");
        std::error_code ignored;
        // On an error file_size gives the largest value, so remaining() then sets no practical
        // limit and the chunk's own length counts.
        size_ = std::filesystem::file_size(file, ignored);
    }

    std::runtime_error Fault(const std::string& what) const { return std::runtime_error(file_.string() + ": " + what); }

    template <size_t N>
    bool Take(std::array<unsigned char, N>& out) {
        in_.read(reinterpret_cast<char*>(out.data()), N);
        if (in_.gcount() != static_cast<std::streamsize>(N)) return false;
        pos_ += N;
        return true;
    }
    // Moves to the next chunk: bodies are padded to an even length.
    void SkipTo(uint64_t chunkStart, uint32_t length) {
        // A 17-byte body starting at 20 puts the next chunk at 20 + 17 + 1 = 38.
        pos_ = chunkStart + length + (length & 1);
        in_.seekg(static_cast<std::streamoff>(pos_));
    }
    uint64_t pos() const { return pos_; }
    // Gives 0 rather than wrapping around when a chunk's length has led past the end of the file.
    uint64_t remaining() const { return size_ > pos_ ? size_ - pos_ : 0; }

private:
    // Only a reference, so the path must outlive the reader; in Read it is the caller's argument.
    const std::filesystem::path& file_;
    std::ifstream in_;
    uint64_t size_ = 0;
    uint64_t pos_ = 0;
};

void ReadFormat(ChunkReader& reader, uint32_t length, WavHeader& h) {
    // Only the first 16 bytes matter here; Read skips any extension by counting from the start of
    // the body.
    std::array<unsigned char, 16> fmt{};
    if (length < fmt.size() || !reader.Take(fmt)) throw reader.Fault("truncated WAV header (fmt chunk)");
    h.format = U16(&fmt[0]);
    h.channels = U16(&fmt[2]);
    h.sampleRate = U32(&fmt[4]);
    h.byteRate = U32(&fmt[8]);
    h.bitsPerSample = U16(&fmt[14]);
    if (h.channels == 0 || h.sampleRate == 0) throw reader.Fault("WAV header gives no channels or no sample rate");
    if (IsLinear(h.format) ? h.bitsPerSample == 0 : h.byteRate == 0)
        throw reader.Fault("WAV header gives no sample size");
}

}  // namespace

double WavHeader::seconds() const {
    if (!IsLinear(format)) return static_cast<double>(dataBytes) / byteRate;
    // Sample sizes round up to whole bytes: 16-bit stereo gives 2 * 2 = 4 bytes a frame, so 176400
    // bytes at 44100 Hz are 44100 frames, or 1 s.
    const uint64_t frameBytes = uint64_t{channels} * ((bitsPerSample + 7u) / 8u);
    return static_cast<double>(dataBytes / frameBytes) / sampleRate;
}

WavHeader WavHeader::Read(const std::filesystem::path& file) {
    ChunkReader reader(file);
    std::array<unsigned char, 12> riff{};
    if (!reader.Take(riff)) throw reader.Fault("truncated WAV header");
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(&riff[8], "WAVE", 4) != 0)
        throw reader.Fault("not a RIFF WAVE file");

    WavHeader h;
    bool haveFormat = false;
    // Each turn takes 8 more bytes or throws, so a file without a data chunk ends the loop with a
    // fault.
    for (;;) {
        std::array<unsigned char, 8> chunk{};
        if (!reader.Take(chunk)) throw reader.Fault(haveFormat ? "WAV file has no data chunk" : "truncated WAV header");
        const uint32_t length = U32(&chunk[4]);
        const uint64_t bodyStart = reader.pos();
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            ReadFormat(reader, length, h);
            haveFormat = true;
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            if (!haveFormat) throw reader.Fault("WAV data chunk comes before its fmt chunk");
            // Streamed writers leave the length open or too large: what the file holds counts.
            h.dataBytes = std::min<uint64_t>(length, reader.remaining());
            return h;
        }
        reader.SkipTo(bodyStart, length);
    }
}

}  // namespace eng
