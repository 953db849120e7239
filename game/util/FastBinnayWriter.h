#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

// Writes integers and strings as variable-length bytes (7 bits a byte, least significant group
// first, high bit on every byte but the last) through a 256-byte buffer.
//
// Signed values are zigzag-encoded first (0, -1, 1, -2 -> 0, 1, 2, 3). Unsigned values and string
// byte counts are written as plain varints, and FastBinnayReader reads them back the same way: the
// rotated form for unsigned 32-bit values and the doubled byte count for strings did not round-trip.
class FastBinnayWriter {
public:
    static constexpr int kBufferSize = 256;

    // Starts a new output: drops whatever is buffered and counts positions from 0.
    void Init(std::ostream& stream);

    void Write(int32_t value);
    void Write(uint32_t value);
    void Write(int64_t value);
    void Write(uint64_t value);
    // UTF-8 bytes, preceded by their count; at most kBufferSize bytes (the reader's limit), else
    // std::invalid_argument("too big byte block needs").
    void Write(std::string_view value);

    // Hands the buffered bytes to the stream. Throws std::logic_error when there are bytes and no
    // stream, std::runtime_error when the stream refuses them.
    void Flush();
    // Forgets the stream (buffered bytes stay until the next Init).
    void clear();

    // Bytes written since Init, buffered ones included.
    int64_t position() const { return position_; }

private:
    void Reserve(int bytes);
    void WriteVarint(uint64_t value);

    std::ostream* stream_ = nullptr;
    std::array<char, kBufferSize> buffer_{};
    int ioIndex = 0;
    int64_t position_ = 0;
};
