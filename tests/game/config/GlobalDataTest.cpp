/*
 * Checks the typed getters of GlobalData against Global and Unit tables written for each test. One
 * list of settings holds a good value, its expected reading and malformed values per key, and
 * three tests walk it: for good values, malformed ones and missing keys. The readings have
 * different types, so overloads of Show turn them into text that one comparison can handle.
 * GlobalData caches some values beyond a reload of the tables, so the fixture disposes the service
 * around each test, and a test that wants fresh values must dispose it too.
 */
#include "game/config/GlobalData.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "tests/game/config/LoadedConfig.h"

namespace {

using FrameWork::LoadedConfig;

std::string Show(int32_t v) { return std::to_string(v); }
std::string Show(int64_t v) { return std::to_string(v); }
std::string Show(const std::string& v) { return v; }
// Stream output drops trailing zeros, so 1.5 shows as "1.5", where std::to_string would give
// "1.500000".
std::string Show(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
// The brackets make empty parts visible: "wall_a;;wall_b" read as three parts shows as
// "[wall_a][][wall_b]".
std::string Show(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += "[" + p + "]";
    return out;
}
// Each step ends with a blank, the last one too, so expected texts need that trailing blank.
std::string Show(const std::vector<std::pair<float, float>>& steps) {
    std::string out;
    for (const auto& [speed, step] : steps) out += Show(speed) + "->" + Show(step) + " ";
    return out;
}
std::string Show(const GlobalData::SkillCondition& c) {
    return "skill " + Show(c.skillId) + " level " + Show(c.skillLevel);
}

// Wraps a getter so that getters of different return types fit one std::function type. The
// getter's return type selects the Show overload at compile time, so a getter with a new type
// needs its own overload. The getter runs only when the wrapper is called, which lets the list be
// built before any table is loaded.
template <class Read>
std::function<std::string()> Shown(Read read) {
    return [read] { return Show(read()); };
}

// One key of the table with the getter that reads it. The value is the raw cell text and shown is
// the converted result: "1500" for ForwardSpeedActUp reads as 1.5, since that getter divides by
// 1000.
struct Setting {
    std::string key;
    std::string value;  // in the key's form
    std::function<std::string()> read;
    std::string shown;                   // what read gives for value
    std::vector<std::string> malformed;  // values not in the key's form
};

// Every key of the Global table, read in its form.
const std::vector<Setting> kSettings = {
    {"ForwardSpeed", "5", Shown(&GlobalData::ForwardSpeed), "5", {"5.5"}},
    {"ForwardSpeedActUp", "1500", Shown(&GlobalData::ForwardSpeedActUp), "1.5", {"1.5"}},
    {"WallPrefabs", "wall_a;;wall_b", Shown(&GlobalData::WallPrefabs), "[wall_a][][wall_b]", {}},
    {"Click_Toincrease_Speed", "0:1;5:1.5", Shown(&GlobalData::Click_Toincrease_Speed), "0->1 5->1.5 ",
     {"0:1;5", "0:1;0:2", "0:1;", "a:1"}},
    {"Frame_detection", "10", Shown(&GlobalData::Frame_detection), "10", {"ten"}},
    {"Max_Attack_Speed", "3000.5", Shown(&GlobalData::Max_Attack_Speed), "3000.5", {"3000.5.1"}},
    {"Initial_Attack_Speed", " 1000 ", Shown(&GlobalData::Initial_Attack_Speed), "1000", {"1e3"}},
    {"Keep_Refreshing_CD", "2", Shown(&GlobalData::Keep_Refreshing_CD), "2", {""}},
    {"Frame_Reduction_Speed", ".5", Shown(&GlobalData::Frame_Reduction_Speed), "0.5", {"."}},
    {"Stage_1_Speed", "+1200", Shown(&GlobalData::Stage_1_Speed), "1200", {"inf"}},
    {"Stage_2_Speed", "1500.25", Shown(&GlobalData::Stage_2_Speed), "1500.25", {"nan"}},
    {"Stage_3_Speed", "-2.", Shown(&GlobalData::Stage_3_Speed), "-2", {"- 2"}},
    {"CostPower", "1.1", Shown(&GlobalData::CostPower), "1.1", {"1.1x"}},
    {"ADAbilityLearnTime", "600", Shown(&GlobalData::ADAbilityLearnTime), "600", {"600s"}},
    {"ADPowerDouble", "2", Shown(&GlobalData::ADPowerDouble), "2", {"2147483648"}},
    {"Keep_holding_times", " 5 ", Shown(&GlobalData::Keep_holding_times), "5", {"+-5"}},
    {"Keep_holding", "3", Shown(&GlobalData::Keep_holding), "3", {"3.0"}},
    {"Boost_Double_Damage", "+4", Shown(&GlobalData::Boost_Double_Damage), "4", {"0x4"}},
    {"ADItemID", "-7", Shown(&GlobalData::ADItemID), "-7", {""}},
    {"ADReward", "5;30", Shown(&GlobalData::ADReward), "30", {"30", "5;x"}},
    {"ADOffline", "2", Shown(&GlobalData::ADOffline), "2", {"2.5"}},
    {"OfflineMaxTime", "0003600", Shown(&GlobalData::OfflineMaxTime), "3600", {"+3600"}},
    {"RewardJar", "123456789012345678901234567890", Shown(&GlobalData::RewardJar), "123456789012345678901234567890",
     {"1 000"}},
    {"RewardChest", " -42 ", Shown(&GlobalData::RewardChest), "-42", {"-"}},
    {"RewardChestAD", "-000", Shown(&GlobalData::RewardChestAD), "0", {"x"}},
    {"ShopFlashTime", "9000000000", Shown(&GlobalData::ShopFlashTime), "9000000000", {"9223372036854775808"}},
    {"TablePlaque_OpenCondition", "1100;10", Shown(&GlobalData::TablePlaque_OpenCondition), "skill 1100 level 10",
     {"1100", "1100;10;3", "1100;x"}},
    {"TablePlaque_Text_CD", "3", Shown(&GlobalData::TablePlaque_Text_CD), "3", {"3s"}},
    {"TablePlaque_Text_Reward", "300", Shown(&GlobalData::TablePlaque_Text_Reward), "300", {"300%"}},
    {"TablePlaque_NoAds_CD", "300", Shown(&GlobalData::TablePlaque_NoAds_CD), "300", {"five"}},
    {"TablePlaque_NextAds_CD", "180", Shown(&GlobalData::TablePlaque_NextAds_CD), "180", {"1 80"}},
};

// Values go in unquoted, so they must not contain a comma or a line break. With no rows the table
// is just its header.
std::string GlobalTable(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::string text = "name,value\n";
    for (const auto& [key, value] : rows) text += key + "," + value + "\n";
    return text;
}

// The cached values live in the GlobalData service; each test starts and ends without it.
class GlobalDataTest : public ::testing::Test {
protected:
    // Values cached by an earlier test would hide the ones this test writes, so the service is
    // disposed before the test body runs.
    GlobalDataTest() {
        eng::log::SetQuiet(true);
        GlobalData::Instance().Dispose();
    }
    // Runs after the test body's LoadedConfig has been destroyed, so the service is disposed when
    // the config store is already gone.
    ~GlobalDataTest() override { GlobalData::Instance().Dispose(); }

    eng::log::Capture capture;
};

// Loads one table with all keys together, so a getter that reads another key's row shows up as a
// wrong value.
TEST_F(GlobalDataTest, ReadsEveryKeyInItsForm) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Setting& s : kSettings) rows.emplace_back(s.key, s.value);
    LoadedConfig config({{"Global", GlobalTable(rows)}});
    ASSERT_TRUE(config.Finish());
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.key);
        EXPECT_EQ(s.read(), s.shown);
        // GetValue returns the cell as written: for Initial_Attack_Speed that is " 1000 " with its
        // blanks, while the typed getter gives 1000.
        EXPECT_EQ(GlobalData::GetValue(s.key), s.value);
    }
}

TEST_F(GlobalDataTest, AValueNotInItsFormFailsTheReadNamingTheKey) {
    LoadedConfig config({{"Global", GlobalTable({})}});
    ASSERT_TRUE(config.Finish());
    // Each round reloads the table with the malformed value at that position from every setting
    // that has one. The bound matches the longest list, the four values of Click_Toincrease_Speed;
    // a fifth value in any list would go untested unless the bound grows.
    for (size_t variant = 0; variant < 4; ++variant) {
        std::vector<const Setting*> used;
        std::vector<std::pair<std::string, std::string>> rows;
        for (const Setting& s : kSettings) {
            // Settings with fewer malformed values drop out of the later rounds, and WallPrefabs,
            // which has none, is in no round.
            if (variant >= s.malformed.size()) continue;
            used.push_back(&s);
            rows.emplace_back(s.key, s.malformed[variant]);
        }
        ASSERT_TRUE(config.Reload({{"Global", GlobalTable(rows)}}));
        for (const Setting* s : used) {
            SCOPED_TRACE(s->key + " = '" + s->malformed[variant] + "'");
            try {
                s->read();
                ADD_FAILURE() << "read as " << s->read();
            } catch (const std::invalid_argument& e) {
                // The key must appear in quotes in the message, so that a bad cell can be traced
                // to its row. An exception of another type is not caught here and fails the test.
                EXPECT_NE(std::string(e.what()).find("key '" + s->key + "'"), std::string::npos) << e.what();
            }
        }
    }
}

TEST_F(GlobalDataTest, AMissingKeyFailsTheReadNamingTheKey) {
    // The unrelated row keeps the table from being empty. An empty table is a different case, as
    // the Unit test below shows, where it logs a warning.
    LoadedConfig config({{"Global", GlobalTable({{"Other", "1"}})}});
    EXPECT_THROW(GlobalData::ForwardSpeed(), std::out_of_range);  // still loading
    ASSERT_TRUE(config.Finish());
    // Drops whatever loading and the early read logged, so the final check sees only the reads of
    // missing keys. Those must report through the exception alone and log nothing.
    capture.Clear();
    for (const Setting& s : kSettings) {
        SCOPED_TRACE(s.key);
        try {
            s.read();
            ADD_FAILURE() << "read a missing key";
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("'" + s.key + "'"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(capture.text(), "");
}

// Follows three cached values through reloads. A speed above zero stays until Dispose, even when
// the table changes. A speed of zero or less is read from the table again on the next call, while
// the wall list stays cached whatever the speeds are.
TEST_F(GlobalDataTest, CachedValuesAreKeptUntilTheServiceEndsUnlessZeroOrLess) {
    auto table = [](std::string speed, std::string actUp, std::string walls) {
        return LoadedConfig::Tables{
            {"Global", GlobalTable({{"ForwardSpeed", speed}, {"ForwardSpeedActUp", actUp}, {"WallPrefabs", walls}})}};
    };
    auto read = [] {
        return Show(GlobalData::ForwardSpeed()) + " " + Show(GlobalData::ForwardSpeedActUp()) + " " +
               Show(GlobalData::WallPrefabs());
    };
    LoadedConfig config(table("5", "1500", "a;b"));
    ASSERT_TRUE(config.Finish());
    EXPECT_EQ(read(), "5 1.5 [a][b]");
    ASSERT_TRUE(config.Reload(table("7", "2000", "c")));
    // The table now says 7, 2000 and c, but the values cached by the read above still win.
    EXPECT_EQ(read(), "5 1.5 [a][b]");
    GlobalData::Instance().Dispose();
    EXPECT_EQ(read(), "7 2 [c]");

    GlobalData::Instance().Dispose();
    ASSERT_TRUE(config.Reload(table("0", "-1", "d")));
    // Here 0 and -1 (shown as -0.001 after the division by 1000) are returned but not kept,
    // whereas the list "d" is.
    EXPECT_EQ(read(), "0 -0.001 [d]");
    ASSERT_TRUE(config.Reload(table("8", "500", "e")));
    // Both speeds follow the new table, 8 and 500 / 1000 = 0.5, and the walls remain "d" from the
    // previous read.
    EXPECT_EQ(read(), "8 0.5 [d]");
}

// Tells three outcomes apart: a listed unit with an empty abbreviation gives the empty text, an
// unlisted unit throws, and a table without rows gives the empty text and logs a warning.
TEST_F(GlobalDataTest, UnitAbbreviationsComeFromTheUnitTable) {
    LoadedConfig config({{"Global", GlobalTable({})}, {"Unit", "UnitID,Abbreviation\n0,\n1,K\n2,M\n"}});
    ASSERT_TRUE(config.Finish());
    EXPECT_EQ(GlobalData::GetUnitAbbreviation(2), "M");
    EXPECT_EQ(GlobalData::GetUnitAbbreviation(0), "");
    EXPECT_THROW(GlobalData::GetUnitAbbreviation(3), std::out_of_range);

    ASSERT_TRUE(config.Reload({{"Global", GlobalTable({})}, {"Unit", "UnitID,Abbreviation\n"}}));
    capture.Clear();
    EXPECT_EQ(GlobalData::GetUnitAbbreviation(1), "");
    EXPECT_EQ(capture.text(), "[W] [ConfigMgr] Unit cant find\n");
}

// Works on plain text without any loaded table, so it needs no fixture. Blanks, leading zeros and
// the sign of zero are dropped: "-0012" becomes "-12" and "-0" becomes "0". The 38-digit case is
// beyond 64 bits and must keep every digit.
TEST(GlobalDataForms, BigValuesComeAsCanonicalDigitText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "0"}, {"-0", "0"}, {"00012", "12"}, {"-0012", "-12"}, {" 7 ", "7"},
        {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999"},
    };
    for (const auto& [text, digits] : cases) EXPECT_EQ(GlobalData::ParseBig("k", text), digits) << text;
}

}  // namespace
