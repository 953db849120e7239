#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace eng {

// Whether a replace waits for the disk: Flush survives a power loss, NoFlush a crash of the game
// only (the rename keeps the file whole either way).
enum class WriteSync { Flush, NoFlush };

// Replaces file with contents so that a crash never leaves a half-written file: the contents go to
// a fresh temporary file in the same folder, which is flushed to disk and renamed over the target,
// and then the folder itself is flushed. When anything fails before the rename, the temporary file
// is removed, the old file stays as it was, and std::system_error naming the file is thrown.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);
// The same, with the contents produced by writer; an exception from writer propagates as it is.
void WriteFileAtomically(const std::filesystem::path& file, const std::function<void(std::ostream&)>& writer);
// The same, and the file it replaces is kept as previous (replacing what previous held). Between the
// two renames a crash leaves no file but the previous one, which then is the last complete copy.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         const std::filesystem::path& previous, WriteSync sync = WriteSync::Flush);

// Flushes the file's data to the disk; throws std::system_error naming the file when it cannot.
void FlushFileData(const std::filesystem::path& file);

// Removes the temporary files that replaces cut short by a crash leave in folder; returns how many.
// Only while nothing else writes there (at start, with the data folder the game's alone).
int RemoveTemporaryFiles(const std::filesystem::path& folder);

// The whole file, or nullopt when it does not exist; throws std::runtime_error naming the file when
// it exists but cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

}  // namespace eng
