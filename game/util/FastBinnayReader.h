#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <string>

// Reads what FastBinnayWriter writes, through a 256-byte buffer. Bad or cut-off data never reads out
// of bounds; it throws std::runtime_error: "end of stream at byte N", "OverflowException" (a varint
// too long for its type), "Unexpected boolean value", "too big byte block needs" (a string over 256
// bytes).
class FastBinnayReader {
public:
    static constexpr int kBufferSize = 256;
    // The most negative values: their zigzag forms are the largest varints of each width.
    static constexpr int32_t Int32Msb = std::numeric_limits<int32_t>::min();
    static constexpr int64_t Int64Msb = std::numeric_limits<int64_t>::min();

    void Init(std::istream& stream);

    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    bool ReadBoolean();
    std::string ReadString();

    // Bytes consumed since Init.
    int64_t position() const { return position_; }
    // Forgets the stream; what is buffered can still be read, then the data ends.
    void clear();

private:
    void Ensure(std::size_t count, bool strict);
    void RequireVarintBytes();
    uint8_t Byte(int offset) const { return buffer_[static_cast<std::size_t>(ioIndex + offset)]; }
    void Consume(int count);
    uint32_t ReadVarint32(bool trimNegative);
    uint64_t ReadVarint64();
    bool IsNegative32In64Form() const;
    [[noreturn]] void ThrowEndOfStream() const;

    std::istream* stream_ = nullptr;
    std::array<uint8_t, kBufferSize> buffer_{};
    int ioIndex = 0;    // read position in the buffer
    int available = 0;  // unread bytes from ioIndex on
    int64_t position_ = 0;
};
