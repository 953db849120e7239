#pragma once

#include <exception>
#include <string>

#include "engine/log/Log.h"

namespace eng {

// Runs fn; an exception it throws is logged at error level together with what was running, and the
// caller carries on. Returns false when fn failed.
template <class Fn>
bool Guarded(const char* what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        log::Error(std::string(what) + ": " + e.what());
    } catch (...) {
        log::Error(std::string(what) + ": unknown error");
    }
    return false;
}

}  // namespace eng
