/*
 * Rewinds a borrowed stream for reading; clear alone drops it without restoring the position, so
 * Reset seeks before calling it.
 */
#include "game/util/SnapshotReader.h"

void SnapshotReader::Init(std::istream& stream) {
    stream_ = &stream;
    rawPosition = stream.tellg();
    stream.seekg(0);
    reader_.Init(stream);
}

void SnapshotReader::Reset() {
    if (stream_) {
        stream_->clear();  // reading may have run into the end
        stream_->seekg(rawPosition);
    }
    clear();
}

void SnapshotReader::clear() {
    stream_ = nullptr;
    reader_.clear();
}
