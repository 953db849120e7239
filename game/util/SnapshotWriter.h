#pragma once

#include <cstdint>
#include <ostream>

#include "game/util/FastBinnayWriter.h"
#include "game/util/SnapshotType.h"

// Writes a state snapshot: values and record type codes on one stream.
class SnapshotWriter {
public:
    void Init(std::ostream& stream) { writer_.Init(stream); }

    void Write(uint32_t value) { writer_.Write(value); }
    void Write(int32_t value) { writer_.Write(value); }
    // A type code: the varint of twice its value, which reads back as a signed int.
    void Write(SnapshotType type) { writer_.Write(static_cast<int32_t>(type)); }

    // Snapshots carry no log records; kept so callers can mark where one would go.
    void Log(SnapshotType /*type*/) {}
    void Reset() {}

    // Hands everything to the stream, then lets go of it.
    void Flush();
    void clear() { writer_.clear(); }

private:
    FastBinnayWriter writer_;
};
