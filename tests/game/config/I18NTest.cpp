/*
 * Checks that I18N::T looks a key up in the LanguagePackage_cn table, turns each | into a line
 * break, and falls back to the key itself when no text is found. Captured log text is compared
 * exactly, so the tests clear the capture before each group of calls to shut out messages from
 * loading.
 */
#include "game/config/I18N.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/game/config/LoadedConfig.h"

namespace FrameWork {
namespace {

// The key follows directly after the two trailing blanks, so they are part of the expected text.
constexpr const char* kMissing = "[W] [ I18N.T ]ConfigMgr.cant find the key or keyword is null!!!  ";

class I18NTest : public ::testing::Test {
protected:
    I18NTest() { eng::log::SetQuiet(true); }
    eng::log::Capture capture;
};

// Calls T both before and after the load finishes. A key with an empty text counts as found: it
// gives the empty text and no warning.
TEST_F(I18NTest, GivesTheTextWithLineBreaksOnceLoadedAndTheKeyBefore) {
    LoadedConfig config({{"LanguagePackage_cn", "Id,Language\nhello,Hallo|Welt||!\nplain,Hallo Welt\nempty,\n"},
                         {"LanguagePackage_en", "Id,Language\nhello,Hello\n"}});
    EXPECT_EQ(I18N::tableName(), "LanguagePackage_cn");
    capture.Clear();
    EXPECT_EQ(I18N::T("hello"), "hello");
    EXPECT_EQ(capture.text(), std::string(kMissing) + "hello\n");

    ASSERT_TRUE(config.Finish());
    capture.Clear();
    // Each bar becomes its own CRLF, so the double bar before "!" gives an empty line.
    EXPECT_EQ(I18N::T("hello"), "Hallo\r\nWelt\r\n\r\n!");
    EXPECT_EQ(I18N::T(std::string("plain")), "Hallo Welt");
    EXPECT_EQ(I18N::T("empty"), "");
    EXPECT_EQ(capture.text(), "");

    // Lookup is case-sensitive: only "hello" is listed, so "Hello" comes back as its own key with
    // a warning.
    EXPECT_EQ(I18N::T("Hello"), "Hello");
    EXPECT_EQ(capture.text(), std::string(kMissing) + "Hello\n");
}

TEST_F(I18NTest, AMissingTableGivesTheKeyAndANullKeyTheEmptyText) {
    LoadedConfig config(LoadedConfig::Tables{{"LanguagePackage_en", "Id,Language\nhello,Hello\n"}});
    ASSERT_TRUE(config.Finish());
    capture.Clear();
    EXPECT_EQ(I18N::T("hello"), "hello");
    // A missing table logs two lines, first the store's warning about the table, then the warning
    // about the key.
    EXPECT_EQ(capture.text(), "[W] [ConfigMgr] LanguagePackage_cn cant find\n" + std::string(kMissing) + "hello\n");

    capture.Clear();
    EXPECT_EQ(I18N::T(nullptr), "");
    EXPECT_EQ(capture.text(), "[E] [ I18N.T ] keyword is null!!!\n");
}

}  // namespace
}  // namespace FrameWork
