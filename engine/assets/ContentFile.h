#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Whole-file reads for content. Both throw std::runtime_error with the fault only (callers add the
// file name): "file not found", "cannot read", or nlohmann's parse error with line and column.
std::string ReadContentText(const std::filesystem::path& file);
nlohmann::json ReadContentJson(const std::filesystem::path& file);

}  // namespace eng
