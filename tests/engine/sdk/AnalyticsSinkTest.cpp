/*
 * Records events through an AnalyticsSink into a temporary folder, then reads the file back and
 * parses it line by line. The tests cover appending to an existing file, text that could break the
 * one-line format, and a file that cannot be opened at first.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/sdk/AnalyticsSink.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

// The parser throws on malformed JSON, so a broken or split line fails the test that reads it.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(ReadBytes(file));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AnalyticsSink, AppendsOneJsonLinePerEvent) {
    TempDir dir;
    const auto file = dir / "analytics.jsonl";
    // The earlier line ends in a newline, so the first new event starts a line of its own and is
    // found at index 1.
    WriteBytes(file, "{\"service\":\"social\",\"name\":\"Earlier\",\"params\":{}}\n");
    AnalyticsSink sink(file);
    EXPECT_TRUE(sink.Record(AnalyticsSink::kSocial, "RewardedVideoAdOpenedEvent",
                            {{AnalyticsSink::kDescription, "Clicked 'Log AppEvent' button"}}));
    EXPECT_TRUE(sink.Record(AnalyticsSink::kAttribution, "RewardedVideoAdOpenedEvent",
                            {{AnalyticsSink::kRevenue, "1"}, {AnalyticsSink::kCurrency, "USD"}}));
    EXPECT_TRUE(sink.Record(AnalyticsSink::kSocial, "Bare"));

    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 4u) << "earlier lines are kept";
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"service":"social","name":"RewardedVideoAdOpenedEvent",
                                                  "params":{"description":"Clicked 'Log AppEvent' button"}})"));
    EXPECT_EQ(lines[2]["params"], nlohmann::json::parse(R"({"revenue":"1","currency":"USD"})"));
    EXPECT_EQ(lines[3]["params"], nlohmann::json::object()) << "no parameters is an empty object, not null";
}

TEST(AnalyticsSink, AwkwardTextStaysOneValidLine) {
    TempDir dir;
    AnalyticsSink sink(dir / "a.jsonl");
    // A raw line break in the name would split the record in two, so it has to be escaped. The
    // bytes FF and FE are not valid UTF-8; each becomes the replacement character U+FFFD, written
    // EF BF BD, and the event is still recorded.
    ASSERT_TRUE(sink.Record("social", "multi\nline \"quoted\"", {{"bad utf8", "\xff\xfe"}}));
    const auto lines = Lines(dir / "a.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "multi\nline \"quoted\"");
    EXPECT_EQ(lines[0]["params"]["bad utf8"], "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Record returns false and logs the path and the event's name. The lost event is not kept for
// later: once the folder exists, the file holds just the next one.
TEST(AnalyticsSink, AnUnwritableFileIsReportedAndTheEventDropped) {
    TempDir dir;
    log::SetQuiet(true);
    log::Capture capture;
    AnalyticsSink sink(dir / "missing-folder" / "analytics.jsonl");
    EXPECT_FALSE(sink.Record("social", "Lost"));
    log::SetQuiet(false);
    EXPECT_TRUE(capture.Contains("missing-folder/analytics.jsonl")) << capture.text();
    EXPECT_TRUE(capture.Contains("'Lost'")) << capture.text();

    // The file is opened again for the next event: once the folder is there, events are kept.
    std::filesystem::create_directory(dir / "missing-folder");
    EXPECT_TRUE(sink.Record("social", "Kept"));
    ASSERT_EQ(Lines(dir / "missing-folder" / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(Lines(dir / "missing-folder" / "analytics.jsonl")[0]["name"], "Kept");
}

}  // namespace
}  // namespace eng
