/*
 * Moves a player between stores the way a user would: a seeded store is exported to a JSON
 * document, sometimes packed into a clipboard line, passed through Check and imported into a
 * second store, whose entries and files are then compared with the source. Import is given what
 * Check returns, so a transfer here always runs Export, Check, Import in that order. The refusal
 * cases call Check alone, many of them on a good export with one thing altered.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "game/data/SaveTransfer.h"
#include "tests/engine/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Gold is spliced in between quotes, so it stays a JSON string of any length, while the stage is a
// bare number. Nothing is escaped: gold must hold no quote or backslash.
std::string Character(const std::string& gold, int stage) {
    return R"({"Id":0,"NickName":"","HeadImage":{"instanceID":0},"Level":1,"WatchVideoTime":2,"Gold":")" + gold +
           R"(","CurSelectedChapterID":1001,"CurStageLevel":)" + std::to_string(stage) + "}";
}

// A player as the game leaves one in its store: both records, both documents, a few small settings,
// the stores' own copies and the machine's patch zone.
void SeedPlayer(eng::Prefs& prefs, const std::string& gold, int stage) {
    prefs.SetString("_characterData", Character(gold, stage));
    // Differs from the current record, so a test can tell whether an import replaced this copy or
    // left it alone.
    prefs.SetString("_characterData.previous", Character("1", 1));
    prefs.SetString("_accountData", R"({"Account":"","OpenId":"","PayedDiamond":0,"FreeDiamond":35})");
    prefs.SetString("SkillDic.json",
                    R"({"SkillDic":{"1001":{"skillLv":12,"curAtk":1.5,"isGet":true,"learnTime":0,"costUnit":0,"nextLvUpCost":53.5,"newxtLvUpUnit":0}}})");
    prefs.SetString("ShopDic.json",
                    R"({"ShopDic":{"102":{"itemID":102,"isActive":true,"itemActiveTime":1800000015,"COUNTDOWN_TIME":300,"atkMultiple":2}}})");
    prefs.SetInt("AlreadySignDay", 3);
    prefs.SetString("SignTime", "1800000023");
    prefs.SetInt("MUSIC", 0);
    prefs.SetString("SkillDic.json.unreadable", "{broken");
    prefs.SetString("zone_type", "7");
}

// Nested(2) gives {"a":{"a":1}}. The braces balance at any depth, so the text is well-formed JSON
// and only its depth can be the reason to refuse it.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"a":)";
    return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

// GoogleTest builds a new fixture for each test, so the stores "a" and "b" start without entries.
// They are locals of the test body and are destroyed before dir.
class SaveTransferTest : public ::testing::Test {
protected:
    std::unique_ptr<eng::Prefs> Store(const std::string& name) {
        // Creating the documents folder also creates its parent, where the prefs file is opened
        // next.
        fs::create_directories(dir / name / "documents");
        return eng::Prefs::Open(dir / name / "prefs.sqlite3");
    }
    // The error Check gives, or "" when the text is taken.
    static std::string Refusal(const std::string& text) {
        try {
            SaveTransfer::Check(text);
        } catch (const SaveTransferError& e) {
            // Another exception type is not caught and fails the test, so the cases check the type
            // of the error as well as its words.
            return e.what();
        }
        return "";
    }
    // A document of these members with their checksum right: only the members are wrong.
    static std::string Signed(const Json& members) {
        return Json{{"format", SaveTransfer::kFormat}, {"version", SaveTransfer::kVersion},
                    {"checksum", SaveTransfer::Checksum(members)}, {"members", members}}
            .dump();
    }

    TempDir dir;
};

TEST_F(SaveTransferTest, ARoundTripThroughTheClipboardCarriesTheProgressAndSettingsButNotTheMachinesEntries) {
    auto source = Store("a");
    SeedPlayer(*source, "123456789012345678901234567890", 7);
    const std::string line = SaveTransfer::ToClipboard(SaveTransfer::Export(*source));
    EXPECT_EQ(line.find_first_of("\n {"), std::string::npos) << "one line of base64";

    auto target = Store("b");
    target->SetString("zone_type", "2");
    target->SetString("SignTimeSetBack", "99");  // a setting the pasted player does not have
    SaveTransfer::Import(*target, dir / "b" / "documents", SaveTransfer::Check(line));

    const nlohmann::json from = source->Entries(), to = target->Entries();
    // The records are stored as text; comparing them parsed leaves spacing out of the comparison.
    for (const char* key : {"_characterData", "_accountData", "SkillDic.json", "ShopDic.json"})
        EXPECT_EQ(Json::parse(to[key].get<std::string>()), Json::parse(from[key].get<std::string>())) << key;
    // Settings keep their type on the way: this one returns as a number, SignTime as a string
    // although it is all digits.
    EXPECT_EQ(to["AlreadySignDay"], 3);
    EXPECT_EQ(to["SignTime"], "1800000023");
    EXPECT_EQ(to["MUSIC"], 0);
    EXPECT_EQ(to["zone_type"], "2") << "the machine's own entry stays";
    EXPECT_FALSE(to.contains("SignTimeSetBack")) << "the settings are replaced, not merged";
    EXPECT_FALSE(to.contains("SkillDic.json.unreadable"));
    EXPECT_FALSE(to.contains("_characterData.previous")) << "a fresh target has no player to keep";
    EXPECT_FALSE(fs::exists(dir / "b" / SaveTransfer::kReplacedFile));
    const auto file = eng::ReadFile(dir / "b" / "documents" / "SkillDic.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(Json::parse(*file), Json::parse(from["SkillDic.json"].get<std::string>())) << "the file follows the store";
}

TEST_F(SaveTransferTest, ImportingOverAPlayerKeepsThatPlayerAsThePreviousCopyAndAsASaveFile) {
    auto source = Store("a");
    SeedPlayer(*source, "500", 9);
    auto target = Store("b");
    SeedPlayer(*target, "42", 3);
    // Read before Import, which overwrites this entry.
    const std::string before = target->GetString("_characterData");
    // The plain JSON dump is passed here, not the base64 line: Check takes either form.
    SaveTransfer::Import(*target, dir / "b" / "documents", SaveTransfer::Check(SaveTransfer::Export(*source).dump()));

    EXPECT_EQ(target->GetString("_characterData.previous"), before);
    const auto kept = eng::ReadFile(dir / "b" / SaveTransfer::kReplacedFile);
    ASSERT_TRUE(kept);
    const Json replaced = SaveTransfer::Check(*kept);
    EXPECT_EQ(replaced["members"]["_characterData"]["Gold"], "42") << "the kept file is a save that imports back";
}

TEST_F(SaveTransferTest, ABadTextIsRefusedSayingWhatIsWrong) {
    auto source = Store("a");
    SeedPlayer(*source, "500", 9);
    const std::string good = SaveTransfer::Export(*source).dump();
    std::string edited = good;
    // Both texts are five characters with their quotes, so the document still parses and only the
    // checksum disagrees.
    edited.replace(edited.find("\"500\""), 5, "\"900\"");
    Json newer = Json::parse(good);
    newer["version"] = 2;
    // Each copy below starts from valid members and breaks one thing. Signed then gives it a
    // matching checksum, so the refusal has to come from the check of the members themselves.
    Json members = Json::parse(good)["members"];
    Json unknown = members;
    unknown["Cheats"] = Json::object();
    Json badGold = members;
    badGold["_characterData"]["Gold"] = "12x";
    Json badSkill = members;
    badSkill["SkillDic.json"]["SkillDic"]["1001"].erase("skillLv");
    Json hugeSetting = members;
    // 18446744073709551615 is above 9223372036854775807, the largest signed 64-bit integer.
    hugeSetting["settings"]["SignTime"] = UINT64_MAX;

    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The size cases would be well-formed otherwise: spaces may precede JSON, and 10485760 letters
    // A are a multiple of four and so decodable base64. The nested text has 600001 characters, far
    // fewer than those, and is refused for its depth.
    const Case cases[] = {
        {"edited by hand", edited, "checksum does not match"},
        {"cut short", good.substr(0, good.size() / 2), "no JSON document"},
        {"another game's JSON", R"({"format":"other-game","version":1})", "not a Brindlewick save"},
        {"a picture", "\x89PNG\r\n\x1a\n", "base64"},
        {"empty", " \n", "the text is empty"},
        {"from a newer version", newer.dump(), "newer Brindlewick"},
        {"nested deep", Nested(100000), "nested deeper"},
        {"10 MB", std::string(10 << 20, ' ') + good, "more than a save can be"},
        {"10 MB of base64", std::string(10 << 20, 'A'), "more than a save can be"},
        {"an unknown member", Signed(unknown), "member \"Cheats\" is not part of a save"},
        {"gold that is no number", Signed(badGold), "member \"_characterData\" does not read"},
        {"a skill record without its level", Signed(badSkill), "member \"SkillDic.json\" does not read"},
        {"a setting past 64 bits", Signed(hugeSetting), "setting \"SignTime\" is neither"},
    };
    // A text that is wrongly taken gives "", which contains none of the expected words, so it
    // fails here too.
    for (const Case& c : cases) EXPECT_NE(Refusal(c.text).find(c.says), std::string::npos) << c.what << ": " << Refusal(c.text);
    // The unaltered export must pass, or the cases above would say nothing about their
    // alterations.
    EXPECT_EQ(Refusal(good), "");
    EXPECT_EQ(Refusal(SaveTransfer::ToClipboard(Json::parse(good)) + "\n"), "") << "the clipboard line, a newline after it";
}

TEST_F(SaveTransferTest, AGoldOfAHundredThousandDigitsTravelsWhole) {
    auto source = Store("a");
    // One 9 and 99999 ones make 100000 digits, far more than a double or a 64-bit integer can
    // hold, so a pass through either would change the text.
    const std::string gold = "9" + std::string(99999, '1');
    SeedPlayer(*source, gold, 9);
    auto target = Store("b");
    SaveTransfer::Import(*target, dir / "b" / "documents", SaveTransfer::Check(SaveTransfer::ToClipboard(SaveTransfer::Export(*source))));
    EXPECT_EQ(Json::parse(target->GetString("_characterData"))["Gold"], gold);
}

TEST_F(SaveTransferTest, AStoreWithoutACharacterHasNothingToCopy) {
    auto empty = Store("a");
    EXPECT_THROW(SaveTransfer::Export(*empty), SaveTransferError);
}

}  // namespace
