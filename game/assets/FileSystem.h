#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's two storage places and a few file helpers. On desktop the package folder is the
// content folder the run was given (read-only), and the documents folder is "documents" in the data
// folder (see the README).
class FileSystem {
public:
    enum class SearchOption { TopDirectoryOnly, AllDirectories };

    static std::string PackagePath();
    static std::string LocalPackagePath();
    static std::string LocalDocumentPath();
    static std::string PlatformPath() { return "AssetsAndroid/"; }

    static std::string GetAndroidDocumentsPath();
    static std::string GetUserDocumentPath() { return GetAndroidDocumentsPath(); }
    static std::string GetiPhoneDocumentsPath();
    static std::string GetWindowsDocumentsPath();

    static bool Exists(const std::string& path);
    static bool CheckEXT(const std::string& fileName);
    // Files under path whose names match the pattern ('*' and '?') and whose extension is accepted;
    // the first form writes the content folder's part of each path as "Assets".
    static std::vector<std::string> getAllFilesPath(const std::string& path, const std::string& searchPattern,
                                                    SearchOption searchOption);
    static std::vector<std::string> getAllFilesPathEX(const std::string& path, const std::string& searchPattern,
                                                      SearchOption searchOption);
    static std::vector<std::string> getAllDirPath(const std::string& path, const std::string& searchPattern,
                                                  SearchOption searchOption);

    // On an error each logs it and returns "" or nothing.
    static std::string ReadFileLineOne(const std::string& path);
    static std::optional<std::vector<uint8_t>> ReadFileByte(const std::string& path);
    static std::optional<std::vector<std::string>> ReadFileLines(const std::string& path);

    static void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& data);
    static void WriteAllBytes(const std::string& path, const std::vector<uint8_t>& data, size_t start, size_t count);
    static void CreateDirIfNotExist(const std::string& dir);
    static void ReleaseFilesFromDirToDir(const std::string& from, const std::string& to) { CopyFolder(from, to); }
    static void CopyFolder(const std::string& from, const std::string& to);

private:
    static std::string DataPath();
};
