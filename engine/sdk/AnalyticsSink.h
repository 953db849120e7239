#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// The desktop stand-in for the analytics services (the social network's app events and the install
// attribution's tracked events): each event becomes one JSON line appended to a file,
//   {"service":"social","name":"RewardedVideoAdOpenedEvent","params":{"description":"..."}}
// A line goes out in one write and is flushed at once, so a crash can at worst cut the last line
// short; the lines before it stay whole. The file stays open between events; after a failed write
// it is opened again for the next one.
class AnalyticsSink {
public:
    using Params = std::map<std::string, std::string>;

    // The two services.
    static constexpr const char* kSocial = "social";
    static constexpr const char* kAttribution = "attribution";
    // Their standard parameter names.
    static constexpr const char* kDescription = "description";
    static constexpr const char* kRevenue = "revenue";
    static constexpr const char* kContentType = "content_type";
    static constexpr const char* kContentId = "content_id";
    static constexpr const char* kCurrency = "currency";

    explicit AnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}

    // Appends one event. When the file cannot be written the event is dropped with a warning
    // naming the file, and the game goes on; false then.
    bool Record(std::string_view service, std::string_view name, const Params& params = {});
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out_{nullptr, &std::fclose};
};

}  // namespace eng
