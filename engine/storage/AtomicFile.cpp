#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Names carry the process id and a count, so a clash means a file left by an earlier process of
// the same id; a few tries get past it.
constexpr int kNameAttempts = 8;
constexpr std::string_view kTempSuffix = ".tmp";

// A std::system_error, so that callers can tell a full disk from a refused permission.
[[noreturn]] void Fail(std::string_view verb, const fs::path& file, std::string_view step, int error) {
    std::string message = "cannot " + std::string(verb) + " '" + file.string() + "'";
    if (!step.empty()) message += " (" + std::string(step) + ")";
    throw std::system_error(error, std::generic_category(), message);
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

void AppendHex(std::string& to, uint64_t value) {
    std::array<char, 16> hex{};
    const auto end = std::to_chars(hex.data(), hex.data() + hex.size(), value, 16).ptr;
    to.append(hex.data(), end);
}

// ".<name>.<pid>-<count>.tmp" beside the file: hidden, and told apart from the game's own files.
fs::path TempPathFor(const fs::path& file) {
    static std::atomic<uint64_t> count{0};
    // Built piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "." + std::string.
    std::string name = ".";
    name += file.filename().string();
    name += '.';
    AppendHex(name, static_cast<uint64_t>(::getpid()));
    name += '-';
    AppendHex(name, count++);
    name += kTempSuffix;
    return FolderOf(file) / name;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The file a replace writes first, beside its target; removed again unless it was renamed over it.
class TempFile {
public:
    explicit TempFile(const fs::path& target) : target_(target) {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            path_ = TempPathFor(target_);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        if (fd_ < 0) Fail("write", target_, "creating a temporary file beside it", errno);
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_) ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void Write(std::string_view contents) {
        if (!WriteAll(fd_, contents)) Fail("write", target_, "writing the temporary file", errno);
    }

    // Flushes the contents to disk before the rename (unless told not to), so the new name never
    // points at lost data. With a previous path, the target first moves there (when it exists).
    void RenameOverTarget(const fs::path* previous = nullptr, WriteSync sync = WriteSync::Flush) {
        if (sync == WriteSync::Flush && ::fsync(fd_) != 0) Fail("write", target_, "flushing the temporary file", errno);
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0) Fail("write", target_, "closing the temporary file", errno);
        if (previous && ::rename(target_.c_str(), previous->c_str()) != 0 && errno != ENOENT)
            Fail("write", target_, "keeping the copy it replaces", errno);
        if (::rename(path_.c_str(), target_.c_str()) != 0) Fail("write", target_, "renaming the temporary file", errno);
        renamed_ = true;
    }

private:
    const fs::path& target_;
    fs::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// The rename is an entry in the folder; flushing the folder makes the rename itself durable.
void SyncFolder(const fs::path& file) {
    const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("write", file, "opening its folder", errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) Fail("write", file, "flushing its folder", error);
}

}  // namespace

void WriteFileAtomically(const fs::path& file, std::string_view contents) {
    {
        TempFile temp(file);
        temp.Write(contents);
        temp.RenameOverTarget();
    }
    SyncFolder(file);
}

void WriteFileAtomically(const fs::path& file, std::string_view contents, const fs::path& previous, WriteSync sync) {
    {
        TempFile temp(file);
        temp.Write(contents);
        temp.RenameOverTarget(&previous, sync);
    }
    if (sync == WriteSync::Flush) SyncFolder(file);
}

// Any descriptor of a file flushes its data; this one is only read from, so it takes no part in the
// locks of whoever writes the file.
void FlushFileData(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open '" + file.string() + "' to flush it");
    const int synced = ::fdatasync(fd);
    const int error = errno;
    ::close(fd);
    if (synced != 0) Fail("flush", file, "", error);
}

int RemoveTemporaryFiles(const fs::path& folder) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= 1 + kTempSuffix.size() || name.front() != '.' || !name.ends_with(kTempSuffix)) continue;
        if (entry.is_regular_file(error) && fs::remove(entry.path(), error)) ++removed;
    }
    return removed;
}

// The writer fills memory first: the files are small, and a writer that throws half-way then
// never touches the disk.
void WriteFileAtomically(const fs::path& file, const std::function<void(std::ostream&)>& writer) {
    std::ostringstream out;
    writer(out);
    if (!out) throw std::runtime_error("cannot write '" + file.string() + "': its writer's stream failed");
    WriteFileAtomically(file, out.view());
}

std::optional<std::string> ReadFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return std::nullopt;
    if (fd < 0) Fail("read", file, "", errno);
    std::string contents;
    std::array<char, 1 << 16> buffer;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got == 0) break;
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            Fail("read", file, "", error);
        }
        contents.append(buffer.data(), static_cast<size_t>(got));
    }
    ::close(fd);
    return contents;
}

}  // namespace eng
