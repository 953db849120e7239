#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"

namespace {

// brindlewick --check-content on a content folder; stdout captured.
Outcome Check(const std::string& contentDir) {
    return RunCommand(std::string(BRINDLEWICK_BINARY) + " --check-content --content " + contentDir + " 2>/dev/null");
}

TEST(ContentCheckTest, ShippedContentHasNoProblems) {
    Outcome r = Check(BRINDLEWICK_CONTENT_DIR);
    EXPECT_EQ(r.status, 0);
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.starts_with("content check of ")) << line;
}

// The broken fixture holds one fault of each kind; each must come out as its own line, naming
// table, row and column.
TEST(ContentCheckTest, BrokenContentNamesEveryProblem) {
    Outcome r = Check(BRINDLEWICK_FIXTURES_DIR "/badcontent");
    EXPECT_EQ(r.status, 1);
    const char* expected[] = {
        // catalog entries that lead outside the content folder
        "catalog.json: assets[0] 'Passwd': file '../../../../etc/passwd' steps out of the content folder",
        "catalog.json: folders[2]: dir '/etc' is an absolute path",
        // rows past a blank line
        "AbilityEx: line 5 and the lines after it are never read: the table ends at the empty line before them\n",
        // tables the game reads but the settings do not list
        "Hero: is missing: ConfigSettings does not list it\n",
        "UISettings: is missing: ConfigSettings does not list it\n",
        // value forms
        "Ability row 1002 column BaseAtk: '1.5' is not an integer\n",
        "Global row ForwardSpeed column value: Global key 'ForwardSpeed' is not a 32-bit integer: 'fast'\n",
        "Global row ShopFlashTime: is missing: the game reads this setting\n",
        "Global row Typo_Key: is not a setting the game reads\n",
        "Signin: has 3 days; the calendar has 30\n",
        // keys named but not held
        "Global row Keep_holding column value: boost item '999' has no ADMultipleItem row\n",
        "Global row WallPrefabs column value: wall '1009' has no MonsterRes row\n",
        "Shop row 1 column ItemID: boost item '555' has no ADMultipleItem row\n",
        "Signin row 1 column Reward: boost item '777' has no ADMultipleItem row\n",
        "Ability row 1002 column ActionLink: action link '1099' has no ActionLink row\n",
        "Ability row 1002 column Id: ability '1002' has no AbilityName row\n",
        "ActionLink row 1001 column ActList: action 'ATK09' has no ActionConfig row\n",
        // unit indices without a Unit row
        "Monster row 3 column HpUnit: reaches unit 7 (wall hit points); unit 3 has no Unit row\n",
        // assets, of a kind the catalog has a folder for
        "Ability row 1002 column Icon: sprite 'icon_missing' is not in the catalog\n",
    };
    for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\nin:\n" << r.out;

    const char* clean[] = {
        "Ability row 1001 column Icon",  // its sprite is in the folder
        "Chapter row 1001 column BGId",  // no scene folder yet: scenes are not checked
        "must be above 0",               // a malformed integer is reported once, as malformed
        "\xEF\xBB\xBF",                  // Ability.csv starts with a byte-order mark: its first column is Id
        "root:",                         // nothing of a file outside the folder is read
    };
    for (const char* part : clean) EXPECT_EQ(r.out.find(part), std::string::npos) << part << "\nin:\n" << r.out;
}

// Templates and scenes are read as the game reads them: a file nested too deep, or a sprite name
// that leads outside the content folder, is named. The deep file is made here, not kept.
TEST(ContentCheckTest, TemplatesTooDeepOrNamingSpritesOutsideAreNamed) {
    TempDir content;
    std::filesystem::create_directories(content / "templates");
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "catalog.json") << R"({"folders": [{"dir": "templates", "kind": "template", "ext": ".json"},
                                                   {"dir": "scenes", "kind": "scene", "ext": ".json"}]})";
    {
        std::ofstream deep(content / "templates" / "Deep.json");
        for (int i = 0; i < 100'000; ++i) deep << R"({"name": "n", "children": [)";
        for (int i = 0; i < 100'000; ++i) deep << "]}";
    }
    std::ofstream(content / "templates" / "Thief.json") << R"({"name": "Thief", "children": [
        {"name": "Icon", "components": [{"type": "Image", "sprite": "/etc/passwd"}]},
        {"name": "Fine", "components": [{"type": "Image", "sprite": "sprites/coin.svg"}]},
        {"name": "Hero", "components": [{"type": "Animator", "clips": [{"name": "idle", "length": 1,
            "sprites": [{"path": "", "keys": [[0, "../../../secret.svg"]]}]}]}]}]})";
    std::ofstream(content / "scenes" / "Main.json") << R"({"objects": [{"name": "Sky",
        "components": [{"type": "SpriteRenderer", "sprite": "../outside.svg"}]}]})";
    Outcome r = Check(content.path().string());
    EXPECT_EQ(r.status, 1);
    const char* expected[] = {
        "templates/Deep.json: nested deeper than 128 levels\n",
        "templates/Thief.json: sprite '/etc/passwd' leads outside the content folder\n",
        "templates/Thief.json: sprite '../../../secret.svg' steps out of the content folder with \"..\"\n",
        "scenes/Main.json: sprite '../outside.svg' steps out of the content folder with \"..\"\n",
    };
    for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\nin:\n" << r.out;
    EXPECT_EQ(r.out.find("coin.svg"), std::string::npos) << r.out;
}

TEST(ContentCheckTest, TablesThatNeverArriveStopTheCheck) {
    Outcome r = Check(BRINDLEWICK_FIXTURES_DIR "/badcontent/stalled");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("ConfigSettings lists 'Ghost', which is not in the content"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ConfigSettings: the tables did not finish loading within 300 frames"), std::string::npos)
        << r.out;
}

}  // namespace
