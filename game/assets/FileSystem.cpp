/*
 * Builds the game's package and document paths, lists folders by wildcard, and reads, writes and
 * copies files. The listing functions share Walk, which differs between them only in its filter.
 * Line reads are built on ReadFileByte, which logs a failure and returns nothing, while writes and
 * copies let exceptions reach the caller. The path builders join plain strings, so the trailing
 * slashes they add matter to whoever appends a name.
 */
#include "game/assets/FileSystem.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

bool EndsWith(const std::string& s, std::string_view end) {
    // The size test must come first: for a shorter string the subtraction would wrap round and
    // compare would throw.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// '*' matches any run of characters, '?' one character.
bool Matches(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    // A star either matches nothing or takes one character and stays in force. For "a.txt" and
    // "*.txt" it first tries ".txt" against the whole name, fails, takes the "a" and then matches
    // the rest.
    if (pattern[0] == '*') return Matches(name, pattern.substr(1)) || (!name.empty() && Matches(name.substr(1), pattern));
    if (name.empty()) return false;
    return (pattern[0] == '?' || pattern[0] == name[0]) && Matches(name.substr(1), pattern.substr(1));
}

template <class Keep>
std::vector<std::string> Walk(const std::string& path, const std::string& pattern, FileSystem::SearchOption option,
                              Keep keep) {
    std::vector<std::string> out;
    std::error_code ec;
    auto visit = [&](const fs::directory_entry& e) {
        if (keep(e) && Matches(e.path().filename().string(), pattern)) out.push_back(e.path().string());
    };
    if (option == FileSystem::SearchOption::AllDirectories) {
        // Errors land in ec rather than being thrown by the iterator, and they end the walk: a
        // missing folder gives an empty list, a later failure the entries found so far.
        for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) visit(*it);
    } else {
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) visit(*it);
    }
    if (ec) eng::log::Error("FileSystem: " + path + ": " + ec.message());
    // Directory order is unspecified, so sorting gives callers the same order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::string FileSystem::DataPath() { return eng::Engine::Get().options().contentDir; }

std::string FileSystem::PackagePath() { return DataPath() + "/"; }

// Our asset reads take plain file addresses; the package is an ordinary folder.
std::string FileSystem::LocalPackagePath() { return "file://" + PackagePath(); }

std::string FileSystem::LocalDocumentPath() { return GetUserDocumentPath() + PlatformPath(); }

std::string FileSystem::GetAndroidDocumentsPath() { return eng::Engine::Get().options().documentsDir + "/"; }

std::string FileSystem::GetiPhoneDocumentsPath() {
    std::string path = DataPath();
    // Drops the last five characters, then the last path component. "/x/Game.app/Data" becomes
    // "/x/Game.app", then "/x", and the result is "/x/Library/". A path too short for either cut
    // becomes empty instead of throwing.
    path = path.substr(0, path.size() >= 5 ? path.size() - 5 : 0);
    path = path.substr(0, path.rfind('/') == std::string::npos ? 0 : path.rfind('/'));
    return path + "/Library/";
}

std::string FileSystem::GetWindowsDocumentsPath() { return DataPath() + "/../"; }

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    // True for regular files only, so a folder gives false. The error-code form makes a failed
    // lookup false as well.
    return fs::is_regular_file(path, ec);
}

bool FileSystem::CheckEXT(const std::string& fileName) {
    // The comparison is case-sensitive, which is why both spellings of the font extension are
    // listed; "a.TXT" is refused.
    static constexpr std::array<std::string_view, 8> kAccepted = {".prefab", ".txt", ".lua", ".csv",
                                                                  ".ogg",    ".wav", ".TTF", ".ttf"};
    return std::any_of(kAccepted.begin(), kAccepted.end(), [&](std::string_view e) { return EndsWith(fileName, e); });
}

std::vector<std::string> FileSystem::getAllFilesPathEX(const std::string& path, const std::string& searchPattern,
                                                       SearchOption searchOption) {
    return Walk(path, searchPattern, searchOption,
                [](const fs::directory_entry& e) { return e.is_regular_file() && CheckEXT(e.path().string()); });
}

std::vector<std::string> FileSystem::getAllFilesPath(const std::string& path, const std::string& searchPattern,
                                                     SearchOption searchOption) {
    std::vector<std::string> files = getAllFilesPathEX(path, searchPattern, searchOption);
    const std::string data = DataPath();
    for (std::string& f : files)
        if (!data.empty()) {
            // With "/g/content" as the content folder, "/g/content/a.txt" becomes "Assets/a.txt".
            // An empty folder name is excluded above because it would be found at position 0 and
            // put "Assets" before every path.
            if (size_t at = f.find(data); at != std::string::npos) f.replace(at, data.size(), "Assets");
        }
    return files;
}

std::vector<std::string> FileSystem::getAllDirPath(const std::string& path, const std::string& searchPattern,
                                                   SearchOption searchOption) {
    return Walk(path, searchPattern, searchOption, [](const fs::directory_entry& e) { return e.is_directory(); });
}

std::string FileSystem::ReadFileLineOne(const std::string& path) {
    auto lines = ReadFileLines(path);
    // An empty file and a failed read both give an empty string; only the failure is logged.
    return lines && !lines->empty() ? lines->front() : "";
}

std::optional<std::vector<uint8_t>> FileSystem::ReadFileByte(const std::string& path) {
    try {
        auto text = eng::ReadFile(path);
        // Thrown so that a missing file takes the same logged path as a failed read.
        if (!text) throw std::runtime_error("'" + path + "' does not exist");
        return std::vector<uint8_t>(text->begin(), text->end());
    } catch (const std::exception& e) {
        eng::log::Error(std::string("FileSystem: ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> FileSystem::ReadFileLines(const std::string& path) {
    auto bytes = ReadFileByte(path);
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    for (std::string line; std::getline(in, line);) {
        // Strips the carriage return of Windows line ends: "a\r\nb\n" gives "a" and "b", with no
        // empty line for the final newline.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

void FileSystem::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& data) {
    WriteAllBytes(path, data, 0, data.size());
}

void FileSystem::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& data, size_t start, size_t count) {
    CreateDirIfNotExist(fs::path(path).parent_path().string());
    // start is limited first, so the subtraction below can't wrap. For 10 bytes, start 8 and count
    // 5 write the last 2; a start beyond the end writes an empty file.
    start = std::min(start, data.size());
    count = std::min(count, data.size() - start);
    // Replaced in one step rather than deleted and rewritten, so a crash never leaves half a file.
    eng::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data.data()) + start, count));
}

void FileSystem::CreateDirIfNotExist(const std::string& dir) {
    // A bare file name has an empty parent path, which means the current folder and needs no
    // creating.
    if (dir.empty()) return;
    fs::create_directories(dir);
}

// Both paths must end in a slash, since names are appended directly; the recursive call adds its
// own. Files of the same name are overwritten, and others already in the target stay.
void FileSystem::CopyFolder(const std::string& from, const std::string& to) {
    CreateDirIfNotExist(to);
    for (const auto& e : fs::directory_iterator(from)) {
        const std::string name = e.path().filename().string();
        if (e.is_directory())
            CopyFolder(from + name + "/", to + name + "/");
        else
            fs::copy_file(e.path(), to + name, fs::copy_options::overwrite_existing);
    }
}
