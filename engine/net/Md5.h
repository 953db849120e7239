#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// MD5 digests as lower-case hex text, the form patch manifests carry them in.
std::string Md5Hex(std::string_view bytes);
// Throws std::runtime_error naming the file when it cannot be read.
std::string Md5HexOfFile(const std::filesystem::path& file);

}  // namespace eng
