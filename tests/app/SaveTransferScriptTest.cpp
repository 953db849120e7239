// Moving a save between data folders through the launcher (--export-save, --import-save), and the
// settings page played through the binary.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Handed to the binary as --now, so a run's clock starts at a chosen second instead of the
// machine's, and later runs are placed by adding seconds to it.
constexpr long kNow = 1'800'000'000;

class SaveTransferScriptTest : public ::testing::Test {
protected:
    using Run = StatusRun;
    // A headless run on data folder `data` with --status and --dump-prefs; extra options after.
    Run Play(const std::string& data, long now, double seconds, const std::string& options) {
        // The seed is fixed, so two runs given the same state, clock and options can be compared
        // field by field. The options are pasted as they are into a shell command, and stderr is
        // dropped because a failed run is explained from its log file.
        const Outcome out = RunCommand(std::string(BRINDLEWICK_BINARY) + " --headless --seed 7 --seconds " +
                                       std::to_string(seconds) + " --now " + std::to_string(now) +
                                       " --status --dump-prefs --data-dir " + (dir / data).string() + " --log " +
                                       Log(data).string() + " " + options + " 2>/dev/null");
        return ReadStatusAndPrefs(out);
    }
    // The log lies beside the data folder, not in it: "target" logs to target.log in the temporary
    // folder.
    fs::path Log(const std::string& data) const { return dir / (data + ".log"); }
    std::string LogText(const std::string& data) const { return eng::ReadFile(Log(data)).value_or(""); }
    std::string Script(const std::string& name, const std::string& lines) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to a run.
        std::ofstream(dir / name) << lines;
        return (dir / name).string();
    }
    // Every file of a data folder but the log, byte for byte.
    std::map<std::string, std::string> Files(const std::string& data) const {
        // Keyed by path relative to the folder, so comparing two snapshots shows an added or
        // removed file as well as a changed byte.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir / data))
            if (entry.is_regular_file() && entry.path().extension() != ".log" && entry.path().filename() != "brindlewick.lock")
                files[fs::relative(entry.path(), dir / data).string()] = eng::ReadFile(entry.path()).value_or("");
        return files;
    }

    // The fixture is built anew for each test; runs within one test meet again by passing the same
    // folder name.
    TempDir dir;
};

TEST_F(SaveTransferScriptTest, AnExportedPlayerImportedIntoAFreshFolderPlaysOnTheSame) {
    const Run source = Play("source", kNow, 600, "--bot greedy --export-save " + (dir / "save.json").string());
    ASSERT_EQ(source.status, 0) << LogText("source");
    ASSERT_GT(source.state["skills"].size(), 1u) << "the bot has bought something worth moving";

    // Both go on from the moment the export was made, on the same clock and draws.
    const long then = kNow + 600;
    // The copy is the control: it goes on from the state the source run left, while "target"
    // starts with nothing but the exported file. If the export lost any field the status prints,
    // the two states would differ.
    const fs::path copy = dir / "source-copy";
    fs::copy(dir / "source", copy, fs::copy_options::recursive);
    const Run imported = Play("target", then, 3, "--import-save " + (dir / "save.json").string());
    const Run original = Play("source-copy", then, 3, "");
    ASSERT_EQ(imported.status, 0) << LogText("target");
    ASSERT_EQ(original.status, 0) << LogText("source-copy");
    EXPECT_EQ(imported.state, original.state);
    EXPECT_FALSE(imported.state["boosts"].empty()) << "the boosts moved with their time left";
    EXPECT_EQ(imported.prefs["SignTime"], source.prefs["SignTime"]);
}

TEST_F(SaveTransferScriptTest, ABadSaveFileIsRefusedNamingTheFaultAndTheTargetStaysByteForByte) {
    ASSERT_EQ(Play("source", kNow, 20, "--export-save " + (dir / "save.json").string()).status, 0);
    ASSERT_EQ(Play("target", kNow + 5000, 20, "").status, 0);
    const std::string good = *eng::ReadFile(dir / "save.json");
    std::string damaged = good;
    // The searched text is 17 characters long with its quotes, colon and blank, so this overwrites
    // the first digit of the value. The result is still valid JSON, which leaves the checksum to
    // catch it. The digit must not be 9 already, or nothing would change.
    damaged[damaged.find("\"CurStageLevel\": ") + 17] = '9';
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // Each text breaks one thing. Cutting 40 bytes loses the closing end of the document, while
    // the 5 << 20 = 5,242,880 blanks after the last one are legal JSON, so only the size can
    // refuse them.
    const Case cases[] = {
        {"damaged", damaged, "checksum does not match"},
        {"truncated", good.substr(0, good.size() - 40), "no JSON document"},
        {"foreign", R"({"format":"spreadsheet","rows":[]})", "not a Brindlewick save"},
        {"huge", good + std::string(5 << 20, ' '), "more than a save can be"},
    };
    // Taken once, after the target has played and before the first bad import, so a change left by
    // any case also fails those after it.
    const auto before = Files("target");
    for (const Case& c : cases) {
        std::ofstream(dir / "bad.json", std::ios::binary) << c.text;
        const Run run = Play("target", kNow + 6000, 1, "--import-save " + (dir / "bad.json").string());
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(LogText("target").find(c.says), std::string::npos) << c.what << "\n" << LogText("target");
        EXPECT_EQ(Files("target"), before) << c.what << ": the target's saves are untouched";
    }
}

// The target folder goes through three runs: play, import over it, then import of the file it
// kept. The last comparison needs stage and skills to stay put during the closing 3 s, which run
// without the bot.
TEST_F(SaveTransferScriptTest, ImportingOverAPlayerKeepsThatPlayerAsAnImportableSave) {
    ASSERT_EQ(Play("source", kNow, 20, "--export-save " + (dir / "save.json").string()).status, 0);
    const Run target = Play("target", kNow, 40, "--bot greedy");
    ASSERT_EQ(target.status, 0);
    const Run replaced = Play("target", kNow + 100, 1, "--import-save " + (dir / "save.json").string());
    ASSERT_EQ(replaced.status, 0) << LogText("target");
    const fs::path kept = dir / "target" / "previous-save.json";
    ASSERT_TRUE(fs::exists(kept));
    const Run back = Play("target", kNow + 200, 3, "--import-save " + kept.string());
    ASSERT_EQ(back.status, 0) << LogText("target");
    EXPECT_EQ(back.state["stage"], target.state["stage"]) << "the replaced player imports back";
    EXPECT_EQ(back.state["skills"], target.state["skills"]);
}

TEST_F(SaveTransferScriptTest, TheSettingsPageStoresEachPressAndKeepsMusicOffAcrossARestart) {
    const std::string first = Script("first.txt", "4 click MainMenuPanel/SZ\n5 click Background/VirbrateBtn\n"
                                                  "5.5 click Background/MusicBtn\n");
    const Run one = Play("data", kNow, 7, "--script " + first);
    ASSERT_EQ(one.status, 0) << LogText("data");
    EXPECT_EQ(one.prefs["VIBRATE"], 0);
    EXPECT_EQ(one.prefs["MUSIC"], 0);
    // Same folder, but only the vibration button is pressed. The press gives 1 only if the run
    // started from the stored 0, and MUSIC, untouched here, must come from the store too.
    const Run two = Play("data", kNow + 10, 7, "--script " + Script("second.txt", "4 click MainMenuPanel/SZ\n5 click Background/VirbrateBtn\n"));
    ASSERT_EQ(two.status, 0) << LogText("data");
    EXPECT_EQ(two.prefs["VIBRATE"], 1) << "the second press restores it";
    EXPECT_EQ(two.prefs["MUSIC"], 0) << "music stays off after the restart";
    // JSON arrays compare in order, so this fixes both which pages are open when the run ends and
    // their sequence.
    EXPECT_EQ(two.state["open_pages"], nlohmann::json::array({4, 3}));
}

}  // namespace
