/*
 * Flushes before clearing, because clear lets go of the stream.
 */
#include "game/util/SnapshotWriter.h"

void SnapshotWriter::Flush() {
    writer_.Flush();
    writer_.clear();
}
