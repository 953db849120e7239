/*
 * Decodes varints, zigzag integers, booleans and strings from a stream through a fixed buffer.
 * Each read first has Ensure bring enough bytes together at ioIndex, decodes them in place and
 * then calls Consume, the one step that moves the read position. The stream is read ahead, so its
 * own position can be past position().
 */
#include "game/util/FastBinnayReader.h"

#include <cstring>
#include <stdexcept>

namespace {
// 64 bits at 7 per byte need ten bytes, the last holding a single bit.
constexpr int kMaxVarint64 = 10;

[[noreturn]] void ThrowOverflow() { throw std::runtime_error("OverflowException"); }

// Undoes zigzag: the low bit is the sign and the rest the magnitude. 4 gives 2; 3 gives 1 ^
// 0xFFFFFFFF, which is -2 as signed.
uint32_t Zag(uint32_t u) { return (u >> 1) ^ (0u - (u & 1)); }
uint64_t Zag(uint64_t u) { return (u >> 1) ^ (uint64_t{0} - (u & 1)); }
}  // namespace

void FastBinnayReader::Init(std::istream& stream) {
    stream_ = &stream;
    ioIndex = 0;
    available = 0;
    position_ = 0;
}

int32_t FastBinnayReader::ReadInt32() { return static_cast<int32_t>(Zag(ReadVarint32(true))); }

uint32_t FastBinnayReader::ReadUInt32() { return ReadVarint32(false); }

int64_t FastBinnayReader::ReadInt64() { return static_cast<int64_t>(Zag(ReadVarint64())); }

uint64_t FastBinnayReader::ReadUInt64() { return ReadVarint64(); }

// The value is zigzag-encoded, so byte 0 is false and byte 2 is true; byte 1 decodes to -1 and
// throws.
bool FastBinnayReader::ReadBoolean() {
    switch (ReadInt32()) {
        case 0: return false;
        case 1: return true;
        default: throw std::runtime_error("Unexpected boolean value");
    }
}

std::string FastBinnayReader::ReadString() {
    const uint32_t bytes = ReadVarint32(false);
    if (bytes == 0) return {};
    Ensure(bytes, true);
    std::string text(reinterpret_cast<const char*>(buffer_.data() + ioIndex), bytes);
    Consume(static_cast<int>(bytes));
    return text;
}

void FastBinnayReader::clear() { stream_ = nullptr; }

void FastBinnayReader::Ensure(std::size_t count, bool strict) {
    if (count > kBufferSize) throw std::runtime_error("too big byte block needs");
    const int need = static_cast<int>(count);
    if (available >= need) return;
    // Unread bytes move to the front when the request would run past the end. With ioIndex 250, 6
    // bytes available and 10 needed, the 6 move to 0 and 250 are free.
    if (ioIndex + need > kBufferSize) {
        std::memmove(buffer_.data(), buffer_.data() + ioIndex, static_cast<std::size_t>(available));
        ioIndex = 0;
    }
    while (stream_ && available < need) {
        const int free = kBufferSize - ioIndex - available;
        stream_->read(reinterpret_cast<char*>(buffer_.data() + ioIndex + available), free);
        const auto got = static_cast<int>(stream_->gcount());
        // A short read still counts through gcount; the next pass then gets 0 and ends the loop.
        if (got <= 0) break;
        available += got;
    }
    if (strict && available < need) ThrowEndOfStream();
}

void FastBinnayReader::RequireVarintBytes() {
    // Not strict, because the last varint in the data may be shorter than ten bytes.
    if (available < kMaxVarint64) Ensure(kMaxVarint64, false);
    if (available == 0) ThrowEndOfStream();
}

void FastBinnayReader::Consume(int count) {
    ioIndex += count;
    available -= count;
    position_ += count;
}

// Nothing is consumed until the whole varint is accepted. Bytes 0xAC 0x02 give 44 + (2 << 7) = 300
// and consume two.
uint32_t FastBinnayReader::ReadVarint32(bool trimNegative) {
    RequireVarintBytes();
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (i >= available) ThrowEndOfStream();
        const uint8_t b = Byte(i);
        value |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            Consume(i + 1);
            return value;
        }
    }
    if (available < 5) ThrowEndOfStream();
    const uint8_t last = Byte(4);
    // Four bytes gave 28 bits, so only the low four bits of the fifth still fit.
    value |= static_cast<uint32_t>(last & 0x0F) << 28;
    if ((last & 0xF0) == 0) {
        Consume(5);
        return value;
    }
    if (!trimNegative || !IsNegative32In64Form()) ThrowOverflow();
    Consume(kMaxVarint64);
    return value;
}

// A negative 32-bit value written sign-extended in 64-bit form: accepted, its low 32 bits taken.
bool FastBinnayReader::IsNegative32In64Form() const {
    // Byte 4 holds bits 28 to 34, bytes 5 to 8 bits 35 to 62 and byte 9 bit 63; sign extension
    // sets every bit from 32 up.
    if (available < kMaxVarint64 || (Byte(4) & 0xF0) != 0xF0) return false;
    for (int i = 5; i < 9; ++i)
        if (Byte(i) != 0xFF) return false;
    return Byte(9) == 0x01;
}

uint64_t FastBinnayReader::ReadVarint64() {
    RequireVarintBytes();
    uint64_t value = 0;
    for (int i = 0;; ++i) {
        if (i >= available) ThrowEndOfStream();
        const uint8_t b = Byte(i);
        // Only bit 63 is left for the tenth byte. This also rejects a continuation bit there, so
        // the loop cannot go further.
        if (i == kMaxVarint64 - 1 && b >= 2) ThrowOverflow();
        value |= static_cast<uint64_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) {
            Consume(i + 1);
            return value;
        }
    }
}

void FastBinnayReader::ThrowEndOfStream() const {
    throw std::runtime_error("end of stream at byte " + std::to_string(position_));
}
