#pragma once

#include <cstdint>
#include <istream>

#include "game/util/FastBinnayReader.h"

// Reads a state snapshot from the start of a stream and, on Reset, puts the stream back where it was.
class SnapshotReader {
public:
    // Remembers where the stream stands and reads from its start.
    void Init(std::istream& stream);
    // Returns the stream to the remembered position and forgets it.
    void Reset();

    uint32_t ReadUint() { return reader_.ReadUInt32(); }
    int32_t ReadInt() { return reader_.ReadInt32(); }
    bool ReadBool() { return reader_.ReadBoolean(); }
    // Snapshots carry no log records, so there is always nothing to skip.
    bool ReadLog() { return true; }

    void clear();

private:
    FastBinnayReader reader_;
    std::istream* stream_ = nullptr;
    std::streampos rawPosition{0};
};
