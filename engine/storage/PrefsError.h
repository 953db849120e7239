#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace eng {

// Raised by Prefs when its database cannot be opened, is damaged, or a read or write fails. The
// message always names the database file and the fault.
class PrefsError : public std::runtime_error {
public:
    PrefsError(const std::filesystem::path& file, std::string_view fault);
};

}  // namespace eng
