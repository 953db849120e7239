/*
 * Joins the database path and the fault into one message at construction, for what() to return.
 */
#include "engine/storage/PrefsError.h"

#include <string>

namespace eng {

PrefsError::PrefsError(const std::filesystem::path& file, std::string_view fault, Kind kind, int error)
    : std::runtime_error("prefs database '" + file.string() + "': " + std::string(fault)), kind_(kind), error_(error) {}

}  // namespace eng
