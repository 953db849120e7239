/*
 * Pins down a byte format from both sides: exact bytes for chosen values, round trips from writer
 * to reader, and the error text for damaged input. Value holds one item of whichever type is under
 * test; WriteValue picks the matching write and ReadLike the matching read. Encode runs a whole
 * list through one writer into a byte vector, which AsText turns into a string for the input
 * stream. Writer and reader get their stream from Init before use.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "game/util/FastBinnayReader.h"
#include "game/util/FastBinnayWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Value = std::variant<int32_t, uint32_t, int64_t, uint64_t, bool, std::string>;

void WriteValue(FastBinnayWriter& w, const Value& v) {
    std::visit([&](const auto& x) {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, bool>)
            w.Write(int32_t{x});  // booleans travel as the signed 0 or 1
        else
            w.Write(x);
    }, v);
}

// The bytes carry no type tag: 0x02 is what both true and int 1 are written as. So the caller must
// name the type, and like serves only for that; its content is ignored.
Value ReadLike(FastBinnayReader& r, const Value& like) {
    return std::visit([&](const auto& x) -> Value {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, int32_t>) return r.ReadInt32();
        else if constexpr (std::is_same_v<T, uint32_t>) return r.ReadUInt32();
        else if constexpr (std::is_same_v<T, int64_t>) return r.ReadInt64();
        else if constexpr (std::is_same_v<T, uint64_t>) return r.ReadUInt64();
        else if constexpr (std::is_same_v<T, bool>) return r.ReadBoolean();
        else return r.ReadString();
    }, like);
}

Bytes Encode(const std::vector<Value>& values) {
    std::ostringstream out;
    FastBinnayWriter w;
    w.Init(out);
    for (const Value& v : values) WriteValue(w, v);
    // Has to come before out.str(), or bytes still in the writer's buffer would be missing from
    // the result.
    w.Flush();
    const std::string s = out.str();
    return {s.begin(), s.end()};
}

std::string AsText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(FastBinnayWriterTest, WritesVarintsWithZigzagForSignedValues) {
    struct Case {
        const char* what;
        Value value;
        Bytes bytes;
    };
    // Signed values are zigzagged first, so 300 becomes 600, which is 4 * 128 + 88: the low seven
    // bits with the continuation bit give 0xD8, then comes 0x04. Unsigned 300 skips that step and
    // is 2 * 128 + 44, hence 0xAC 0x02. The explicit types choose the variant alternative and with
    // it the encoding.
    const Case cases[] = {
        {"int -1", int32_t{-1}, {0x01}},
        {"int 1", int32_t{1}, {0x02}},
        {"int -2", int32_t{-2}, {0x03}},
        {"int 300", int32_t{300}, {0xD8, 0x04}},
        {"int min", FastBinnayReader::Int32Msb, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"long 0", int64_t{0}, {0x00}},
        {"long min", FastBinnayReader::Int64Msb, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {"uint 300, plain", uint32_t{300}, {0xAC, 0x02}},
        {"uint max, plain", std::numeric_limits<uint32_t>::max(), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"ulong 2^63, plain", uint64_t{1} << 63, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"bool true", true, {0x02}},
        {"empty string", std::string(), {0x00}},
        {"string, UTF-8 byte count first", std::string("h\xC3\xA9"), {0x03, 'h', 0xC3, 0xA9}},
    };
    for (const Case& c : cases) EXPECT_EQ(Encode({c.value}), c.bytes) << c.what;
}

TEST(FastBinnayWriterTest, CountsPositionAndRefusesStringsOverTheBuffer) {
    std::ostringstream out;
    FastBinnayWriter w;
    w.Init(out);
    w.Write(int32_t{300});
    w.Write(std::string(256, 'x'));  // exactly one buffer: fits after a flush
    // Two bytes for zigzagged 300, two for the length 256 as a varint, then the text itself.
    EXPECT_EQ(w.position(), 2 + 2 + 256);
    try {
        w.Write(std::string(257, 'x'));
        FAIL() << "a string over the buffer was written";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "too big byte block needs");
    }
    // Still 260 bytes afterwards, so the refused string left nothing behind, not even its length
    // prefix.
    w.Flush();
    EXPECT_EQ(out.str().size(), 260u);
}

TEST(FastBinnayReaderTest, ReadsBackEverythingWritten) {
    std::vector<Value> values = {
        int32_t{0}, FastBinnayReader::Int32Msb, std::numeric_limits<int32_t>::max(), int32_t{-300},
        uint32_t{0}, std::numeric_limits<uint32_t>::max(), uint32_t{1} << 31,
        FastBinnayReader::Int64Msb, std::numeric_limits<int64_t>::max(), int64_t{-1},
        std::numeric_limits<uint64_t>::max(), uint64_t{127}, uint64_t{128},
        true, false, std::string(), std::string("g\xC3\xB6ld"), std::string(256, 'z'),
    };
    // Many more, so both buffers fill and refill mid-value many times over.
    for (int i = 0; i < 2000; ++i) {
        // The unsigned product wraps and scatters bits over the whole word; the shifts below then
        // vary the magnitude, so varints of many lengths occur.
        const uint64_t spread = static_cast<uint64_t>(i) * 0x9E3779B97F4A7C15ULL;
        // Built in place: g++ 12 at -O2 takes the string member of a temporary Value for uninitialised.
        values.emplace_back(std::in_place_type<int64_t>, static_cast<int64_t>(spread) >> (i % 60));
        values.emplace_back(std::in_place_type<uint32_t>, static_cast<uint32_t>(spread >> (i % 32)));
        if (i % 7 == 0)
            values.emplace_back(std::in_place_type<std::string>, static_cast<size_t>(i % 250), static_cast<char>('a' + i % 26));
    }
    const Bytes bytes = Encode(values);
    std::istringstream in(AsText(bytes));
    FastBinnayReader r;
    r.Init(in);
    // Stops at the first mismatch, since after one wrong length the later reads could start at the
    // wrong byte.
    for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(ReadLike(r, values[i]), values[i]) << "value " << i;
    EXPECT_EQ(r.position(), static_cast<int64_t>(bytes.size()));
    EXPECT_THROW(r.ReadInt32(), std::runtime_error) << "and then the data ends";
}

TEST(FastBinnayReaderTest, BadOrCutOffDataFailsWithItsReason) {
    const auto int32 = [](FastBinnayReader& r) { r.ReadInt32(); };
    const auto uint32 = [](FastBinnayReader& r) { r.ReadUInt32(); };
    const auto int64 = [](FastBinnayReader& r) { r.ReadInt64(); };
    const auto boolean = [](FastBinnayReader& r) { r.ReadBoolean(); };
    const auto text = [](FastBinnayReader& r) { r.ReadString(); };
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<void(FastBinnayReader&)> read;
        std::string message;
    };
    // The byte in an end-of-stream message is where the failing item starts: 0 for a cut varint
    // however many bytes it had, 1 for text whose count byte was already read. On overflow, 0x10
    // in a fifth byte would set bit 32, and 0x02 in a tenth would set bit 64. Booleans are
    // zigzagged, so 0x04 means 2 and 0x01 means -1. The count 0xAD 0x02 is 45 + 256 = 301, over
    // the 256-byte limit.
    const Case cases[] = {
        {"nothing at all", {}, int32, "end of stream at byte 0"},
        {"varint cut off", {0x80, 0x80, 0x80}, int32, "end of stream at byte 0"},
        {"64-bit varint cut off", {0xFF, 0xFF}, int64, "end of stream at byte 0"},
        {"32-bit varint, fifth byte too big", {0xFF, 0xFF, 0xFF, 0xFF, 0x10}, int32, "OverflowException"},
        {"32-bit varint running on", {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, uint32, "OverflowException"},
        {"64-bit form of a negative, unsigned read",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, uint32, "OverflowException"},
        {"64-bit form of a negative, cut short", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, int32, "OverflowException"},
        {"64-bit varint, tenth byte too big",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}, int64, "OverflowException"},
        {"boolean 2", {0x04}, boolean, "Unexpected boolean value"},
        {"boolean -1", {0x01}, boolean, "Unexpected boolean value"},
        {"string shorter than its count", {0x05, 'a', 'b'}, text, "end of stream at byte 1"},
        {"string over the buffer", {0xAD, 0x02}, text, "too big byte block needs"},
    };
    for (const Case& c : cases) {
        std::istringstream in(AsText(c.bytes));
        FastBinnayReader r;
        r.Init(in);
        try {
            c.read(r);
            ADD_FAILURE() << c.what << ": read without error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message) << c.what;
        }
    }
}

TEST(FastBinnayReaderTest, ASignedReadAcceptsANegativeWrittenIn64BitForm) {
    // Ten bytes hold 0xFFFFFFFFFFFFFFFE, that is -2 widened to 64 bits. The trailing 0x06, zigzag
    // for 3, shows that the first read consumed all ten and left the next value intact.
    std::istringstream in(AsText({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x06}));
    FastBinnayReader r;
    r.Init(in);
    EXPECT_EQ(r.ReadInt32(), std::numeric_limits<int32_t>::max()) << "low 32 bits 0xFFFFFFFE, zigzag decoded";
    EXPECT_EQ(r.position(), 10);
    EXPECT_EQ(r.ReadInt32(), 3);
}

}  // namespace
