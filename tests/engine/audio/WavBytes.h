#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Builds small WAV files byte by byte, so the tests control every header field.
struct WavBytes {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t sampleRate = 8000;
    uint16_t bits = 8;
    uint32_t frames = 0;
    std::optional<uint32_t> declaredData{};  // a data length other than the true one
    std::string before{};                      // chunks written between fmt and data

    static std::string U16(uint32_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
    static std::string U32(uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }
    static std::string Chunk(const std::string& id, const std::string& body) {
        std::string out = id + U32(static_cast<uint32_t>(body.size())) + body;
        if (body.size() % 2) out += '\0';
        return out;
    }

    std::string Build() const {
        const uint32_t blockAlign = channels * ((bits + 7u) / 8u);
        const std::string fmt = U16(format) + U16(channels) + U32(sampleRate) + U32(sampleRate * blockAlign) +
                                U16(blockAlign) + U16(bits);
        const std::string samples(frames * blockAlign, '\x40');
        std::string data = "data" + U32(declaredData.value_or(static_cast<uint32_t>(samples.size()))) + samples;
        std::string body = "WAVE" + Chunk("fmt ", fmt) + before + data;
        return "RIFF" + U32(static_cast<uint32_t>(body.size())) + body;
    }
};
