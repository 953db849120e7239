/*
 * Turns a storage exception into player wording by first extracting an error number, then grouping
 * the numbers that call for the same remedy.
 */
#include "engine/storage/WriteFault.h"

#include <cerrno>
#include <system_error>

#include "engine/storage/PrefsError.h"

namespace eng {
namespace {

// Looks for a number only in these two types; 0 means none, which sends the caller to the
// exception's own text.
int ErrorOf(const std::exception& fault) {
    if (const auto* prefs = dynamic_cast<const PrefsError*>(&fault)) return prefs->error();
    if (const auto* system = dynamic_cast<const std::system_error*>(&fault)) return system->code().value();
    return 0;
}

}  // namespace

std::string WriteFaultReason(const std::exception& fault) {
    switch (const int error = ErrorOf(fault)) {
        case 0:
            return fault.what();
        case ENOSPC:
        // A used-up quota reads as a full disk.
        case EDQUOT:
        case EFBIG:  // a file size limit stops writes as a full disk does
            return "the disk is full";
        case EACCES:
        case EPERM:
        case EROFS:
            return "no permission to write";
        default:
            return std::generic_category().message(error);
    }
}

}  // namespace eng
