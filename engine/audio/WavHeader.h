#pragma once

#include <cstdint>
#include <filesystem>

namespace eng {

// What a WAV file's RIFF header says about its samples: enough to know how long it plays without
// decoding it (the silent backend's clocks run on this).
struct WavHeader {
    uint16_t format = 0;  // 1 PCM, 3 float, 0xFFFE extensible; others are compressed
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t bitsPerSample = 0;
    uint64_t dataBytes = 0;  // the sample bytes actually present in the file

    double seconds() const;

    // Throws std::runtime_error naming the file and the fault when the file cannot be read or its
    // header is not a usable WAV header.
    static WavHeader Read(const std::filesystem::path& file);
};

}  // namespace eng
