/*
 * Encodes integers and strings into a fixed buffer and passes it to the stream when room runs out.
 * Each write reserves its largest possible size first, so WriteVarint needs no bounds check. The
 * last bytes stay buffered until the caller calls Flush.
 */
#include "game/util/FastBinnayWriter.h"

#include <cstring>
#include <stdexcept>

namespace {
constexpr int kMaxVarint32 = 5;
constexpr int kMaxVarint64 = 10;
}  // namespace

void FastBinnayWriter::Init(std::ostream& stream) {
    stream_ = &stream;
    ioIndex = 0;
    position_ = 0;
}

void FastBinnayWriter::Write(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    // The shift right gives all ones for a negative value, flipping the doubled bits: -2 becomes
    // 0xFFFFFFFC ^ 0xFFFFFFFF = 3.
    Write((u << 1) ^ static_cast<uint32_t>(value >> 31));
}

void FastBinnayWriter::Write(uint32_t value) {
    Reserve(kMaxVarint32);
    WriteVarint(value);
}

void FastBinnayWriter::Write(int64_t value) {
    const auto u = static_cast<uint64_t>(value);
    Write((u << 1) ^ static_cast<uint64_t>(value >> 63));
}

void FastBinnayWriter::Write(uint64_t value) {
    Reserve(kMaxVarint64);
    WriteVarint(value);
}

void FastBinnayWriter::Write(std::string_view value) {
    // Checked before the count is written, so a refused string leaves nothing in the output.
    if (value.size() > kBufferSize) throw std::invalid_argument("too big byte block needs");
    const int bytes = static_cast<int>(value.size());
    Write(static_cast<uint32_t>(bytes));
    if (bytes == 0) return;
    Reserve(bytes);
    std::memcpy(buffer_.data() + ioIndex, value.data(), value.size());
    ioIndex += bytes;
    position_ += bytes;
}

void FastBinnayWriter::Flush() {
    if (ioIndex == 0) return;
    if (!stream_) throw std::logic_error("FastBinnayWriter: no stream to flush to");
    if (!stream_->write(buffer_.data(), ioIndex)) throw std::runtime_error("FastBinnayWriter: the stream refused the bytes");
    // Reached only after a successful write; on a throw the bytes stay buffered.
    ioIndex = 0;
}

void FastBinnayWriter::clear() { stream_ = nullptr; }

void FastBinnayWriter::Reserve(int bytes) {
    if (kBufferSize - ioIndex < bytes) Flush();
}

void FastBinnayWriter::WriteVarint(uint64_t value) {
    const int start = ioIndex;
    // 300 is written as 0xAC, its low 7 bits with the high bit set, then 0x02.
    while (value >= 0x80) {
        buffer_[ioIndex++] = static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    buffer_[ioIndex++] = static_cast<char>(value);
    position_ += ioIndex - start;
}
