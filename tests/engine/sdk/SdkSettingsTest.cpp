/*
 * Checks how the SDK settings are loaded from a folder and what counts as a well-formed key. One
 * test loads the real content folder and expects nothing in the log, one tries the two key forms
 * on near misses, and one gives Load a temporary folder whose sdk.json is absent or faulty. A
 * fault shows in two places, a log line and an empty field, so the last test looks at both.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/sdk/SdkSettings.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

TEST(SdkSettings, TheShippedKeysAreInTheirForm) {
    log::Capture capture;
    const SdkSettings s = SdkSettings::Load(BRINDLEWICK_CONTENT_DIR);
    EXPECT_TRUE(SdkSettings::IsAppKey(s.adAppKey)) << s.adAppKey;
    EXPECT_TRUE(SdkSettings::IsDevKey(s.attributionDevKey)) << s.attributionDevKey;
    EXPECT_FALSE(s.demoUserId.empty());
    EXPECT_EQ(capture.text(), "");
}

TEST(SdkSettings, KeyForms) {
    EXPECT_TRUE(SdkSettings::IsAppKey("09afbc12"));
    // The near misses are upper case, seven digits, nine digits, a letter past f and a space
    // inside.
    for (const char* bad : {"", "09AFBC12", "09afbc1", "09afbc123", "09afbcg2", "09afbc 2"})
        EXPECT_FALSE(SdkSettings::IsAppKey(bad)) << bad;
    EXPECT_TRUE(SdkSettings::IsDevKey("aZ09aZ09aZ09aZ09aZ09aZ"));
    for (const char* bad : {"", "aZ09aZ09aZ09aZ09aZ09a", "aZ09aZ09aZ09aZ09aZ09aZ0", "aZ09aZ09aZ09aZ09aZ09a-"})
        EXPECT_FALSE(SdkSettings::IsDevKey(bad)) << bad;
}

TEST(SdkSettings, ProblemsNameTheFileAndTheKey) {
    struct Case {
        const char* json;  // nullptr: no file
        const char* logged;
        const char* appKey;
    };
    // One bad key does not cost the others: when attributionDevKey is a number, adAppKey still
    // comes back as "abcdef12".
    const Case cases[] = {
        {nullptr, "sdk.json: cannot be read", ""},
        {"[1, 2]", "sdk.json: is not a JSON object", ""},
        {"{not json", "sdk.json: is not a JSON object", ""},
        {R"({"adAppKey": "ABCDEF12", "attributionDevKey": "aZ09aZ09aZ09aZ09aZ09aZ", "demoUserId": "u"})",
         "sdk.json: 'adAppKey' is not 8 lower-case hexadecimal digits", ""},
        {R"({"adAppKey": "abcdef12", "attributionDevKey": 7, "demoUserId": "u"})",
         "sdk.json: 'attributionDevKey' is missing or not text", "abcdef12"},
        {R"({"adAppKey": "abcdef12", "attributionDevKey": "aZ09aZ09aZ09aZ09aZ09aZ"})",
         "sdk.json: 'demoUserId' is missing or not text", "abcdef12"},
    };
    log::SetQuiet(true);
    for (const Case& c : cases) {
        TempDir dir;
        if (c.json) WriteBytes(dir / "sdk.json", c.json);
        log::Capture capture;
        const SdkSettings s = SdkSettings::Load(dir.path());
        // Joining the folder and the message gives the full path followed by the complaint.
        EXPECT_TRUE(capture.Contains((dir / c.logged).string())) << capture.text();
        EXPECT_EQ(s.adAppKey, c.appKey) << (c.json ? c.json : "no file");
    }
    log::SetQuiet(false);
}

}  // namespace
}  // namespace eng
