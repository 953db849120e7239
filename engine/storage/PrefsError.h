#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace eng {

// Raised by Prefs when its database cannot be opened, is damaged, or a read or write fails. The
// message always names the database file and the fault; kind() tells a file whose contents are
// bad from a place that cannot be written (no permission, a full disk), which no copy would mend.
class PrefsError : public std::runtime_error {
public:
    enum class Kind { Damaged, CannotWrite, Other };

    // error: the errno behind the fault, 0 when there is none.
    PrefsError(const std::filesystem::path& file, std::string_view fault, Kind kind = Kind::Other, int error = 0);

    Kind kind() const { return kind_; }
    int error() const { return error_; }

private:
    Kind kind_;
    int error_;
};

}  // namespace eng
