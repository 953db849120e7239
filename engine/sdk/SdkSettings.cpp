/*
 * Loads the SDK keys from a JSON file in the content folder, checking each on its own, so one bad
 * entry costs only that entry. Problems end in a warning rather than an error for the caller, who
 * gets whatever was valid.
 */
#include "engine/sdk/SdkSettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace eng {
namespace {

// Reads one key into out when it is text in its form; otherwise logs why and leaves out empty.
void Read(const nlohmann::json& doc, const std::string& file, const char* key, std::string& out,
          const std::function<bool(std::string_view)>& valid, const char* form) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_string()) {
        log::Warning(file + ": '" + key + "' is missing or not text");
        return;
    }
    const std::string value = it->get<std::string>();
    // The warning names the key and the expected form but does not repeat the rejected value.
    if (!valid(value)) {
        log::Warning(file + ": '" + key + "' is not " + form);
        return;
    }
    out = value;
}

}  // namespace

// Capitals are refused: "12ab34cd" passes, "12AB34CD" does not. AdNetwork::Init applies this same
// test.
bool SdkSettings::IsAppKey(std::string_view key) {
    return key.size() == 8 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool SdkSettings::IsDevKey(std::string_view key) {
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold.
    return key.size() == 22 &&
           std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

SdkSettings SdkSettings::Load(const std::filesystem::path& contentDir) {
    SdkSettings s;
    const std::string file = (contentDir / kFile).string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::Warning(file + ": cannot be read; the ad network and the attribution start without keys");
        return s;
    }
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        log::Warning(file + ": is not a JSON object; the ad network and the attribution start without keys");
        return s;
    }
    Read(doc, file, "adAppKey", s.adAppKey, IsAppKey, "8 lower-case hexadecimal digits");
    Read(doc, file, "attributionDevKey", s.attributionDevKey, IsDevKey, "22 letters and digits");
    Read(doc, file, "demoUserId", s.demoUserId, [](std::string_view v) { return !v.empty(); }, "a non-empty text");
    return s;
}

}  // namespace eng
