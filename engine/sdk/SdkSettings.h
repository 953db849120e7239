#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// The keys the SDK stand-ins are started with. They are content, not code: "sdk.json" in the
// content folder, {"adAppKey": "<8 lower-case hex digits>", "attributionDevKey": "<22 letters and
// digits>", "demoUserId": "<text>"}.
struct SdkSettings {
    static constexpr const char* kFile = "sdk.json";

    std::string adAppKey;
    std::string attributionDevKey;
    std::string demoUserId;

    // Reads the settings; a missing or unreadable file, or a key that is missing or not in its
    // form, is logged naming the file and the key, and that key stays empty.
    static SdkSettings Load(const std::filesystem::path& contentDir);

    static bool IsAppKey(std::string_view key);
    static bool IsDevKey(std::string_view key);
};

}  // namespace eng
