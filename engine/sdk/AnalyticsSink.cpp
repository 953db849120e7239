/*
 * Turns an event into a line of JSON and appends it, opening the file on first use and again after
 * a failure.
 */
#include "engine/sdk/AnalyticsSink.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace eng {

bool AnalyticsSink::Record(std::string_view service, std::string_view name, const Params& params) {
    // params starts as an object, so an event without parameters still writes {}.
    nlohmann::json line{{"service", service}, {"name", name}, {"params", nlohmann::json::object()}};
    for (const auto& [key, value] : params) line["params"][key] = value;
    // Text that is not UTF-8 is written with replacement characters rather than lost.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // Append mode keeps the lines of earlier runs.
    if (!out_) out_.reset(std::fopen(file_.string().c_str(), "ab"));
    const bool written = out_ && std::fwrite(text.data(), 1, text.size(), out_.get()) == text.size() &&
                         std::fflush(out_.get()) == 0;
    if (!written) {
        out_.reset();
        log::Warning("analytics: cannot append to " + file_.string() + "; event '" + std::string(name) + "' dropped");
    }
    return written;
}

}  // namespace eng
