#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// MD5 digests as lower-case hex text, the form patch manifests carry them in.
std::string Md5Hex(std::string_view bytes);
// Throws std::runtime_error naming the file when it cannot be read.
std::string Md5HexOfFile(const std::filesystem::path& file);

// A digest taken piece by piece, as a download arrives.
class Md5 {
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void Update(const char* data, size_t size);
    // Starts again from no bytes.
    void Reset();
    // The digest of everything so far; the digest ends there (Reset to take another).
    std::string Hex();

private:
    void* ctx_;
};

}  // namespace eng
