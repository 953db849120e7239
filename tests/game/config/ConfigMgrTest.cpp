/*
 * Tests how config tables are loaded from a content folder and looked up afterwards. Boot starts
 * an engine on a folder, subscribes to the finish event and starts the load, which then advances
 * with the frames: the settings table first, then the tables it lists, then the event. The tests
 * step some frames and check lookups, received events and the captured log. Since the services are
 * single instances that outlive a test, Shutdown has to reset them before the next Boot. The last
 * test covers typed records and goes through LoadedConfig instead.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "game/assets/ResMgr.h"
#include "game/config/ConfigMgr.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "tests/game/config/LoadedConfig.h"

namespace FrameWork {
namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(BRINDLEWICK_FIXTURES_DIR) / "config";

// A record as a user of the tables defines it: Fields ties column names to members for DicToObject
// and Records. LearnTime starts at -1 so that a converted 0 can be told from a member nobody
// wrote.
struct AbilityInfo {
    int32_t Id = 0;
    std::string Icon;
    int32_t LearnTime = -1;

    static const RecordFields<AbilityInfo>& Fields() {
        static const RecordFields<AbilityInfo> f{
            {"Id", &AbilityInfo::Id}, {"Icon", &AbilityInfo::Icon}, {"LearnTime", &AbilityInfo::LearnTime}};
        return f;
    }
};

// Boots an engine on a content folder and starts the config load as start-up does.
class ConfigMgrTest : public ::testing::Test {
protected:
    ConfigMgrTest() { eng::log::SetQuiet(true); }
    // Also runs after a test that has already called Shutdown, so the steps there must work a
    // second time, with no engine left.
    ~ConfigMgrTest() override { Shutdown(); }

    // The catalog is loaded and the listener added before the services start, so the load finds
    // its assets and the event cannot be missed. A failed ASSERT in here leaves only this
    // function; the calling test goes on.
    void Boot(const fs::path& content) {
        eng::Engine::Options options;
        options.contentDir = content.string();
        engine = std::make_unique<eng::Engine>(options);
        ASSERT_TRUE(engine->assets().LoadCatalog(content));
        EventMgr::AddEventListener<int>(ECoreEventType::EID_ConfigMgrInit, this, &ConfigMgrTest::OnConfigMgrInit);
        ResMgr::Instance().Init();
        ConfigMgr::Instance().Init();
    }
    // The services go before the engine they talk to.
    void Shutdown() {
        // The listener refers to this fixture, so it has to be gone before the fixture is.
        EventMgr::RemoveEventListener<int>(ECoreEventType::EID_ConfigMgrInit, this, &ConfigMgrTest::OnConfigMgrInit);
        ConfigMgr::Instance().Dispose();
        ResMgr::Instance().Dispose();
        engine.reset();
        // Lets a test boot several times and count the events of each load from zero.
        payloads.clear();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->StepFixed();
    }
    void OnConfigMgrInit(const CoreEvent<int>& e) { payloads.push_back(e.Data()); }
    static ConfigMgr& Config() { return ConfigMgr::Instance(); }

    eng::log::Capture capture;
    std::unique_ptr<eng::Engine> engine;
    std::vector<int> payloads;
};

TEST_F(ConfigMgrTest, LoadsTheSettingsThenEveryListedTableThenRaisesTheEventOnce) {
    Boot(kFixture);
    // What callers see during a load: null from the lookups and -1 as a table's length. The -1
    // keeps "not loaded yet" apart from the 0 given for an unknown table after loading.
    auto expectNothingYet = [&] {
        EXPECT_FALSE(ConfigMgr::InitFinished());
        EXPECT_EQ(Config().getTable("ConfigSettings"), nullptr);
        EXPECT_EQ(Config().getLine(7, "Monster"), nullptr);
        EXPECT_EQ(Config().getValue(7, "Health", "Monster"), nullptr);
        EXPECT_EQ(Config().getTableLength("Monster"), -1);
        EXPECT_TRUE(payloads.empty());
    };
    expectNothingYet();
    Run(1);  // the settings arrive and the tables are requested
    expectNothingYet();
    // Three frames in all are enough for this content, as the other tests show. The extra ones
    // would reveal an event raised twice.
    Run(4);
    EXPECT_TRUE(ConfigMgr::InitFinished());
    EXPECT_EQ(payloads, std::vector<int>{1});
    // Row 6 of the settings is the extra row and is not requested; lookups made while loading said nothing.
    EXPECT_EQ(capture.text(),
              "[W]  [ConfigMgr] Awake Get ConfigSettings\n"
              "[I]  [ConfigMgr] Awake Get Config Data\n"
              "[I]  [ConfigMgr] Ability\n"
              "[I]  [ConfigMgr] Monster\n"
              "[I]  [ConfigMgr] Buff\n"
              "[I]  [ConfigMgr] LanguagePackage_en\n"
              "[I]  [ConfigMgr] LanguagePackage_cn\n");
}

TEST_F(ConfigMgrTest, AnswersLookupsOnceLoaded) {
    Boot(kFixture);
    Run(3);
    ASSERT_TRUE(ConfigMgr::InitFinished());
    capture.Clear();

    // Integer ids are their decimal text: 7 is not 07.
    EXPECT_EQ(*Config().getValue(7, "Health", "Monster"), "700");
    EXPECT_EQ(*Config().getValue("07", "Health", "Monster"), "70");
    std::vector<std::string> keys;
    // Sorted text would put 07 before 7, so this order shows that the rows are not sorted by key.
    for (const auto& [key, row] : *Config().getTable("Monster")) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"7", "07", "8"}));

    // getValue keeps the blank; an integer member reads through it.
    EXPECT_EQ(*Config().getValue(1001, "LearnTime", "Ability"), "1 ");
    AbilityInfo skill = ConfigMgr::DicToObject<AbilityInfo>(Config().getLine(1001, "Ability"));
    EXPECT_EQ(skill.Id, 1001);
    EXPECT_EQ(skill.Icon, "skill_1");
    EXPECT_EQ(skill.LearnTime, 1);
    // The result is 0, not the member's default of -1, so the conversion did write this member.
    EXPECT_EQ(ConfigMgr::DicToObject<AbilityInfo>(Config().getLine(1002, "Ability")).LearnTime, 0);

    EXPECT_EQ(Config().getLine(9, "Monster"), nullptr);
    EXPECT_EQ(Config().getTableLength("Monster"), 3);
    // An unknown table simply counts as 0 rows. Unlike getTable, this logs no warning, which the
    // empty capture below confirms.
    EXPECT_EQ(Config().getTableLength("Nope"), 0);
    EXPECT_EQ(*Config().getValue("hello", "Language", "LanguagePackage_cn"), "Hallo");
    EXPECT_EQ(capture.text(), "");
}

TEST_F(ConfigMgrTest, MissingTablesWarnAndMissingRowsOrColumnsThrowInGetValue) {
    Boot(kFixture);
    Run(3);
    ASSERT_TRUE(ConfigMgr::InitFinished());
    capture.Clear();

    EXPECT_EQ(Config().getTable("Nope"), nullptr);
    EXPECT_EQ(Config().getTable("Buff"), nullptr);                // its second line is empty: no rows
    EXPECT_EQ(Config().getTable("LanguagePackage_en"), nullptr);  // another language: loaded, not parsed
    // A missing table gives a warning and null, while a missing row or column in a table that
    // exists throws, as checked below.
    EXPECT_EQ(Config().getValue(1, "Name", "Nope"), nullptr);
    EXPECT_EQ(capture.text(),
              "[W] [ConfigMgr] Nope cant find\n"
              "[W] [ConfigMgr] Buff cant find\n"
              "[W] [ConfigMgr] LanguagePackage_en cant find\n"
              "[W] [ConfigMgr] Nope cant find\n");

    // Each entry pairs a row id and column to look up in Monster with the text the exception must
    // contain.
    const std::vector<std::pair<std::pair<int32_t, std::string>, std::string>> failures = {
        {{9, "Health"}, "table Monster has no row '9'"},
        {{7, "Armour"}, "table Monster row '7' has no column 'Armour'"},
    };
    for (const auto& [lookup, message] : failures) {
        try {
            Config().getValue(lookup.first, lookup.second, "Monster");
            // Reached only when getValue did not throw.
            ADD_FAILURE() << message;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST_F(ConfigMgrTest, InitAgainReloadsEverythingAndRaisesTheEventAgain) {
    Boot(kFixture);
    Run(3);
    ASSERT_EQ(payloads, std::vector<int>{1});
    Config().Init();
    // A second Init drops the loaded tables at once, so lookups go unanswered until the reload is
    // complete.
    EXPECT_FALSE(ConfigMgr::InitFinished());
    EXPECT_EQ(Config().getLine(7, "Monster"), nullptr);
    Run(3);
    EXPECT_EQ(payloads, (std::vector<int>{1, 1}));
    EXPECT_EQ(*Config().getValue(8, "Health", "Monster"), "800");
}

TEST_F(ConfigMgrTest, AStoreDisposedWhileLoadingIgnoresTheTablesThatArriveLater) {
    Boot(kFixture);
    // After one frame the settings are in and the tables are requested but have not arrived, which
    // is the moment this test needs.
    Run(1);
    Config().Dispose();
    // Gives the pending tables time to arrive at the disposed store.
    Run(2);
    EXPECT_TRUE(payloads.empty());
    EXPECT_FALSE(ConfigMgr::InitFinished());
}

// A content folder written for one broken data set.
class BrokenContent {
public:
    // The process id in the path keeps test processes running side by side apart, and the first
    // removal clears what an aborted run left behind. The catalog offers every .csv file in the
    // tables folder as a text asset under its file name.
    explicit BrokenContent(const std::vector<std::pair<std::string, std::string>>& tables)
        : dir_(fs::temp_directory_path() / ("brindlewick_config_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tables");
        std::ofstream(dir_ / "catalog.json") << R"({"folders": [{"dir": "tables", "kind": "text", "ext": ".csv"}]})";
        // The stream is a temporary, so the file is closed, and its text written out, at the end
        // of each pass.
        for (const auto& [name, text] : tables) std::ofstream(dir_ / "tables" / (name + ".csv")) << text;
    }
    // All cases of one process use the same path, so a case must delete its files before the next
    // one writes its own.
    ~BrokenContent() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

struct Broken {
    const char* what;
    std::vector<std::pair<std::string, std::string>> tables;
    std::vector<std::string> errors;  // each an error line of the log; the first is why loading stopped
};

const std::vector<Broken> kBroken = {
    {"no settings table", {{"Ability", "Id\n1\n"}},
     {"No Config Data AssetBundle", "asset 'ConfigSettings' (text) is not in the catalog"}},
    {"empty settings table", {{"ConfigSettings", ""}}, {"No Config Data AssetBundle"}},
    {"settings row missing", {{"ConfigSettings", "Id,ConfigName\n1,Ability\n3,Monster\n4,x\n"}, {"Ability", "Id\n1\n"}},
     {"[ConfigMgr] ConfigSettings row 2 is missing; config loading stops"}},
    {"settings without ConfigName", {{"ConfigSettings", "Id,Name\n1,Ability\n2,x\n"}, {"Ability", "Id\n1\n"}},
     {"[ConfigMgr] ConfigSettings row 1 has no ConfigName; config loading stops"}},
    {"settings listing nothing", {{"ConfigSettings", "Id,ConfigName\n1,x\n"}},
     {"[ConfigMgr] ConfigSettings lists no tables; config loading stops"}},
    {"listed table missing", {{"ConfigSettings", "Id,ConfigName\n1,Ability\n2,Gone\n3,x\n"}, {"Ability", "Id\n1\n"}},
     {"[ConfigMgr] ConfigSettings lists 'Gone', which is not in the content; config loading stops"}},
    {"line longer than the header",
     {{"ConfigSettings", "Id,ConfigName\n1,Monster\n2,Ability\n3,x\n"}, {"Monster", "Lv\n1\n"}, {"Ability", "Id,Name\n1,Punch\n2,Kick,9\n"}},
     {"[ConfigMgr] Ability line 3: 3 cells but the header has 2 columns; config loading stops"}},
};

TEST_F(ConfigMgrTest, ABrokenDataSetIsReportedAndNeverFinishes) {
    for (const Broken& b : kBroken) {
        SCOPED_TRACE(b.what);
        {
            // The inner scope deletes the folder before the engine is shut down, so the files are
            // only needed while the load runs.
            BrokenContent content(b.tables);
            Boot(content.dir());
            // One frame more than a good load needs, so a load that has not finished by now has
            // stopped.
            Run(4);
            EXPECT_TRUE(payloads.empty());
            EXPECT_FALSE(ConfigMgr::InitFinished());
            // The prefix and line end make this match a whole error line, and the count of 1 also
            // catches an error logged twice.
            for (const std::string& error : b.errors) EXPECT_EQ(capture.Count("[E] " + error + "\n"), 1u) << capture.text();
            // Later errors do not replace the first: without a settings table two are logged, and
            // loadError keeps the one that comes first in the list.
            EXPECT_EQ(ConfigMgr::Instance().loadError(), b.errors.front()) << "start-up shows the first error";
        }
        // The single instances must be reset here, inside the loop, or the next case would boot on
        // top of this one.
        Shutdown();
        capture.Clear();
    }
}

// The records of a table are converted once and follow a load of other tables.
TEST(ConfigRecords, ComeInFileOrderAndFollowAReload) {
    eng::log::SetQuiet(true);
    // Id 2 stands before id 1 on purpose: sorting by id would swap the records checked below.
    LoadedConfig config(LoadedConfig::Tables{{"Ability", "Id,Icon,LearnTime\n2,b,5\n1,a,7\n"}});
    ASSERT_TRUE(config.Finish());
    const uint64_t first = ConfigMgr::generation();
    const std::vector<AbilityInfo>& records = ConfigMgr::Instance().Records<AbilityInfo>("Ability");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Icon, "b");
    EXPECT_EQ(records[1].LearnTime, 7);
    // The same address means the second call returned the stored list instead of converting the
    // rows again.
    EXPECT_EQ(&ConfigMgr::Instance().Records<AbilityInfo>("Ability"), &records) << "converted once";
    // A table that does not exist gives an empty list, so callers can loop over it without a
    // check.
    EXPECT_TRUE(ConfigMgr::Instance().Records<AbilityInfo>("Missing").empty());

    ASSERT_TRUE(config.Reload(LoadedConfig::Tables{{"Ability", "Id,Icon,LearnTime\n3,c,9\n"}}));
    // The changed number tells holders of records that the tables were loaded anew since they read
    // them.
    EXPECT_NE(ConfigMgr::generation(), first);
    // The list is asked for again, since the reference taken before the reload belongs to the old
    // tables and should not be used any more.
    const std::vector<AbilityInfo>& reloaded = ConfigMgr::Instance().Records<AbilityInfo>("Ability");
    ASSERT_EQ(reloaded.size(), 1u);
    EXPECT_EQ(reloaded[0].Icon, "c");
}

}  // namespace
}  // namespace FrameWork
