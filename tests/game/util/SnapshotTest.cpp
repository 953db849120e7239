/*
 * Writes a few values through a snapshot writer and reads them back from the same stream, checking
 * when each side lets go of it or restores it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "game/util/SnapshotReader.h"
#include "game/util/SnapshotWriter.h"

namespace {

TEST(SnapshotTest, RecordsReadBackFromTheStartOfTheStream) {
    std::stringstream stream;
    SnapshotWriter writer;
    writer.Init(stream);
    writer.Write(SnapshotType::LogEnd);
    writer.Write(uint32_t{4000000000u});
    writer.Write(int32_t{-5});
    writer.Write(int32_t{1});
    writer.Flush();
    writer.Write(int32_t{2});
    EXPECT_THROW(writer.Flush(), std::logic_error) << "the first Flush let go of the stream";
    EXPECT_EQ(stream.str().substr(0, 2), "\xFE\x03") << "type code 255 as the varint of 510";

    // A position past the type code's two bytes: Init must rewind to the start for 255 to come
    // first, while Reset must return here even after the read past the end.
    stream.seekg(3);
    SnapshotReader reader;
    reader.Init(stream);
    EXPECT_EQ(reader.ReadInt(), 255);
    EXPECT_EQ(reader.ReadUint(), 4000000000u);
    EXPECT_EQ(reader.ReadInt(), -5);
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_THROW(reader.ReadInt(), std::runtime_error);

    reader.Reset();
    EXPECT_EQ(stream.tellg(), 3) << "Reset puts the stream back where Init found it";
}

}  // namespace
