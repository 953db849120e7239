#pragma once

#include <exception>
#include <string>

namespace eng {

// Why a write of the storage layer failed, in words a player can act on: "the disk is full",
// "no permission to write", else the system's own text (or the exception's, when it carries no
// system error).
std::string WriteFaultReason(const std::exception& fault);

}  // namespace eng
