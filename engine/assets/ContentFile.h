#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Deeper JSON is refused: nothing we ship comes close, and a file nested thousands of levels deep
// would take the template builder down with it.
inline constexpr int kMaxContentDepth = 128;

// Whole-file reads for content. Both throw std::runtime_error with the fault only (callers add the
// file name): "file not found", "cannot read", "nested deeper than 128 levels", or a parse error
// with line and column. No message quotes the file's text.
std::string ReadContentText(const std::filesystem::path& file);
nlohmann::json ReadContentJson(const std::filesystem::path& file);

// The text without a leading UTF-8 byte-order mark, which spreadsheets write at the start of the
// files they save.
std::string_view WithoutBom(std::string_view text);

}  // namespace eng
