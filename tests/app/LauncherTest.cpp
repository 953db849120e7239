/*
 * Starts the game's binary as a child process and judges it from outside: by its exit status, the
 * JSON it prints, its log and the files it leaves. Launch puts the data folder and the shipped
 * content in front of a test's options and hands them to Run, which adds the environment and the
 * time limit; tests that need another folder or none call Run themselves. Each test has its own
 * temporary folder, and its Launch calls share the data folder inside it, so a later launch meets
 * the saves of an earlier one unless the test clears them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/Paths.h"
#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the real binary with a fresh data folder; stdout captured (or stderr, with Keep::Err), the
// other dropped. A run that hangs is stopped and fails with timeout's status.
class LauncherTest : public ::testing::Test {
protected:
    enum class Keep { Out, Err };
    // env stands in front of the command, so it can hold both assignments (HOME=...) and removals
    // (-u HOME); an empty string leaves the environment alone. When the limit of 120 seconds runs
    // out, timeout gives status 124, which no test here expects.
    static Outcome Run(const std::string& env, const std::string& args, Keep keep = Keep::Out) {
        // The order in " 2>&1 >/dev/null" matters: stderr is first pointed at the captured stdout,
        // and only then is stdout dropped. The other way round both would end in /dev/null and the
        // outcome would be empty.
        return RunCommand("env " + env + " timeout 120 " BRINDLEWICK_BINARY " " + args +
                          (keep == Keep::Out ? " 2>/dev/null" : " 2>&1 >/dev/null"));
    }
    // The arguments become part of a shell command line as they are, so quotes in them are the
    // shell's.
    Outcome Launch(const std::string& args, Keep keep = Keep::Out) {
        return Run("", "--data-dir " + data().string() + " --content " BRINDLEWICK_CONTENT_DIR " " + args, keep);
    }
    fs::path data() const { return dir / "data"; }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the path is handed to a launch.
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // Nobody opens the other end, so a plain blocking open for reading would wait for ever. The
    // helper throws because it returns a path, and gtest's ASSERT macros work only in functions
    // that return void.
    fs::path Fifo(const std::string& name) {
        if (::mkfifo((dir / name).c_str(), 0600) != 0) throw std::runtime_error("cannot make a FIFO");
        return dir / name;
    }
    // Taken from the script runner itself, so the huge script stays exactly one byte too long if
    // the limit changes.
    static size_t ScriptLimit() { return brindlewick::ScriptRunner::kMaxBytes; }
    TempDir dir;
};

TEST_F(LauncherTest, HeadlessMinuteReportsFramesAndSeconds) {
    Outcome r = Launch("--headless --seconds 60 --status");
    ASSERT_EQ(r.status, 0);
    auto status = nlohmann::json::parse(r.out);
    // Simulated time runs at 30 frames a second: 60 seconds make 1800 frames.
    EXPECT_EQ(status["frames"], 1800);
    EXPECT_EQ(status["game_seconds"], 60);
    // A new player's profile after a minute of the battle the main menu started, and the pages
    // open at the end (bottom first).
    EXPECT_NE(status["gold"], "0");
    EXPECT_EQ(status["chapter"], 1001);
    EXPECT_GT(status["stage"], 1);
    EXPECT_EQ(status["skills"], (nlohmann::json{{"1001", 1}}));
    EXPECT_TRUE(status["boosts"].empty());
    EXPECT_TRUE(status["open_pages"].is_array());
    // The parser would accept blanks around the colon; these two searches pin the compact spelling
    // as well.
    EXPECT_NE(r.out.find("\"frames\":1800"), std::string::npos);
    EXPECT_NE(r.out.find("\"game_seconds\":60"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3"));
    EXPECT_TRUE(fs::exists(dir / "data" / "brindlewick.log"));
}

// Status 2 answers a refused option, 3 a script that cannot be used, and 0 a run or a help text
// that ends well. The limit of --now is met from both sides: 1099511627776 passes and one more
// fails. The seed of twenty nines lies above the largest unsigned 64-bit number,
// 18446744073709551615.
TEST_F(LauncherTest, ExitStatuses) {
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"--headless", 2},                                // headless needs --seconds
        {"--headless --seconds 1 --ads sometimes", 2},    // not a mode
        {"--headless --seconds -3", 2},
        {"--headless --seconds 1e308", 2},
        {"--headless --seconds nan", 2},
        {"--headless --seconds inf", 2},
        {"--headless --seconds 1 --now inf", 2},
        {"--headless --seconds 1 --now nan", 2},
        {"--headless --seconds 1 --now -1e20", 2},
        {"--headless --seconds 1 --now 1099511627777", 2},  // past 2^40
        {"--headless --seconds 1 --now 1099511627776", 0},
        {"--headless --seconds 1 --seed 99999999999999999999", 2},
        {"--headless --seconds 1 --seed -1", 2},
        {"--no-such-option", 2},
        {"--help", 0},
        {"--headless --seconds 1 --script " + Write("bad.txt", "0 tap 1\n").string(), 3},
        // Scripts are read from regular files of a bounded size: a device, a pipe or a huge file
        // would grow without end or wait for ever.
        {"--headless --seconds 1 --script /dev/zero", 3},
        {"--headless --seconds 1 --script " + Fifo("pipe").string(), 3},
        {"--headless --seconds 1 --script " + Write("huge.txt", std::string(ScriptLimit() + 1, '#')).string(), 3},
        {"--headless --seconds 5 --script " + Write("quit.txt", "1 quit\n").string() + " --status", 0},
    };
    // EXPECT, not ASSERT, so one wrong status does not hide the cases after it; the arguments in
    // the message tell which one failed.
    for (const auto& c : cases) EXPECT_EQ(Launch(c.args).status, c.status) << c.args;
}

TEST_F(LauncherTest, ScriptQuitEndsTheRunEarly) {
    Outcome r = Launch("--headless --seconds 5 --status --script " + Write("q.txt", "1 quit\n").string());
    ASSERT_EQ(r.status, 0);
    // Quitting at second 1 leaves 30 frames; the full five seconds would have made 150.
    EXPECT_EQ(nlohmann::json::parse(r.out)["frames"], 30);
}

TEST_F(LauncherTest, TheAdModeComesFromTheOptionsAndTheScript) {
    const auto script = Write("ads.txt", "0.5 ads nofill\n");
    Outcome r = Launch("--headless --seconds 1 --ads close-early --script " + script.string());
    ASSERT_EQ(r.status, 0);
    const std::string log = ReadBytes(dir / "data" / "brindlewick.log");
    const auto fromOption = log.find("ad network: mode close-early");
    const auto fromScript = log.find("ad network: mode nofill");
    ASSERT_NE(fromOption, std::string::npos) << log;
    ASSERT_NE(fromScript, std::string::npos) << log;
    // The log is written in order, so a smaller offset means an earlier line: the option's mode is
    // set first and the script's replaces it half a second into the run.
    EXPECT_LT(fromOption, fromScript);
}

TEST_F(LauncherTest, ScriptScreenshotsAreTakenHeadless) {
    const auto shot = dir / "mid.png";
    Outcome r = Launch("--headless --seconds 1 --script " + Write("shot.txt", "0.5 screenshot " + shot.string() + "\n").string());
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 0u);
}

TEST_F(LauncherTest, StartUpRunsTheChainInOrderOnTheShippedContent) {
    const auto logFile = dir / "start.log";
    ASSERT_EQ(Launch("--headless --seconds 5 --log " + logFile.string()).status, 0);
    std::ifstream in(logFile);
    std::string log((std::istreambuf_iterator<char>(in)), {});
    // The config store starts inside the patch handler, before it reports the patch as over.
    const char* chain[] = {"!!!!!!!!!!!!", " [ConfigMgr] Awake Get ConfigSettings", "Patch over ok",
                           " [ConfigMgr] Awake Get Config Data", " [ConfigMgr] Global", " [ConfigMgr] Ability",
                           " [ConfigMgr] Monster", "Config ok"};
    // Each search starts at the place of the last hit, so a line that comes too early is not
    // found. The hit itself is not skipped, which works because no two entries of the chain are
    // alike.
    size_t at = 0;
    for (const char* line : chain) {
        // The "] " before and the line break after make the entry match a whole message, not a
        // part of one. The blank at the start of the [ConfigMgr] entries belongs to the message.
        size_t next = log.find(std::string("] ") + line + "\n", at);
        ASSERT_NE(next, std::string::npos) << "missing or out of order: '" << line << "'\n" << log;
        at = next;
    }
    // The shipped content starts without a single error.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
}

TEST_F(LauncherTest, ALogFileThatCannotBeOpenedLeavesTheLogOnStderr) {
    fs::create_directories(dir / "a-folder");
    // Two paths that cannot serve as a log: a file the kernel provides and a folder.
    for (const std::string& log : {std::string("/proc/version"), (dir / "a-folder").string()}) {
        SCOPED_TRACE(log);
        Outcome r = Launch("--headless --seconds 1 --log " + log, Keep::Err);
        EXPECT_EQ(r.status, 0);
        // First and last place being equal means that the text does not occur a second time.
        EXPECT_EQ(r.out.find("the log goes to stderr only"), r.out.rfind("the log goes to stderr only")) << "one warning";
        EXPECT_THAT(r.out, HasSubstr(log));
        EXPECT_THAT(r.out, HasSubstr("Config ok"));
    }
}

TEST_F(LauncherTest, TheDataFolderMustBeKnown) {
    const std::string content = " --content " BRINDLEWICK_CONTENT_DIR;
    // Run instead of Launch, since Launch would name a data folder. Without HOME and XDG_DATA_HOME
    // there is nothing to derive a default one from.
    Outcome nowhere = Run("-u HOME -u XDG_DATA_HOME", "--headless --seconds 1" + content, Keep::Err);
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_THAT(nowhere.out, HasSubstr("name one with --data-dir DIR"));
    EXPECT_THAT(Run("-u HOME -u XDG_DATA_HOME", "--check-content" + content).out, HasSubstr("content check of"))
        << "the check needs no data folder";
    // An empty name would have meant the default folder: a real player's saves.
    EXPECT_EQ(Run("HOME=" + (dir / "home").string(), "--data-dir '' --headless --seconds 1" + content).status, 2);
    // HOME named a folder that did not exist, so anything written to a default location under it
    // would have created it.
    EXPECT_FALSE(fs::exists(dir / "home"));
}

// Every file in the folder with its size and time of last change.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const fs::path& folder) {
    // Two equal maps mean that no entry was added, removed, resized or written again. Subfolders
    // are listed with size 0, and their time changes when an entry in them comes or goes; the
    // folder itself is not in the map.
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        files[e.path().string()] = {e.is_regular_file() ? e.file_size() : 0, e.last_write_time()};
    return files;
}

TEST_F(LauncherTest, ASecondGameOnTheDataFolderSaysSoAndTouchesNothing) {
    ASSERT_EQ(Launch("--headless --seconds 1").status, 0);
    // Taken before this process acquires the lock, so the comparison below covers the acquiring as
    // well as the refused launch.
    const auto before = Snapshot(data());
    {
        // This test's process holds the folder as a running game does.
        const auto running = eng::FolderLock::TryAcquire(eng::Paths(data()).lockFile());
        // The lock has to last until the block closes, and be gone after it: the last launch of
        // the test expects the folder to be free.
        ASSERT_TRUE(running);
        Outcome second = Launch("--headless --seconds 1 --status", Keep::Err);
        EXPECT_EQ(second.status, 1);
        EXPECT_THAT(second.out, HasSubstr("'" + data().string() + "' is in use by another Brindlewick"));
        EXPECT_EQ(Snapshot(data()), before);
    }
    EXPECT_EQ(Launch("--headless --seconds 1").status, 0) << "free again once the first has gone";
}

// One way to spoil a copy of the content. An empty edit means that the table's file is deleted
// instead of rewritten, and reason is a piece of the message expected on stderr.
struct BrokenStart {
    const char* what;
    const char* table;
    std::function<std::string(const std::string&)> edit;  // the table's text, broken
    std::string reason;
};

TEST_F(LauncherTest, AStartUpThatCannotFinishEndsTheRunWithItsReason) {
    const BrokenStart cases[] = {
        {"a listed table missing", "Unit", nullptr,
         "ConfigSettings lists 'Unit', which is not in the content; config loading stops"},
        {"a row longer than its header", "Ability", [](const std::string& t) { return t + "1999,a,1,2,3,4,5,6,7,8,9\n"; },
         "cells but the header has 9 columns; config loading stops"},
        {"a setting a service needs", "Global",
         [](const std::string& t) {
             // The leading line break ties the key to the start of a row. The cut drops that break
             // and the row but keeps the break after it: "a\nShopFlashTime,5\nb" has row = 1 and
             // becomes "a\nb".
             const size_t row = t.find("\nShopFlashTime,");
             return t.substr(0, row) + t.substr(t.find('\n', row + 1));
         },
         "the Global table has no key 'ShopFlashTime'"},
    };
    for (const BrokenStart& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path content = dir / c.table;
        // Each case spoils its own full copy, named after the table, so the shipped content stays
        // whole and no case sees the damage of another.
        fs::copy(BRINDLEWICK_CONTENT_DIR, content, fs::copy_options::recursive);
        const fs::path table = content / "tables" / (std::string(c.table) + ".csv");
        if (c.edit) {
            // The table is read completely before the next line opens it for writing, which
            // empties it.
            const std::string broken = c.edit(ReadBytes(table));
            std::ofstream(table, std::ios::trunc) << broken;
        } else {
            fs::remove(table);
        }
        // Far longer than the time-out: only ending at once passes.
        Outcome r = Run("", "--data-dir " + (dir / ("data-" + std::string(c.table))).string() + " --content " +
                                content.string() + " --headless --seconds 1e6",
                        Keep::Err);
        // The game's own failure status; a run that went on until the time limit would give 124.
        EXPECT_EQ(r.status, 1);
        EXPECT_THAT(r.out, HasSubstr("the game could not start: "));
        EXPECT_THAT(r.out, HasSubstr(c.reason));
    }
}

TEST_F(LauncherTest, TheStatusIsPrintedWhenTheAttackCannotBeComputed) {
    ASSERT_EQ(Launch("--headless --seconds 1").status, 0);
    // A skill priced in a unit the Unit table does not reach: the attack total has no unit name.
    const fs::path skills = data() / "documents" / "SkillDic.json";
    auto saved = nlohmann::json::parse(ReadBytes(skills));
    // The first launch wrote this save, so only the unit differs from what the game itself stores.
    saved["SkillDic"]["1001"]["costUnit"] = 500;
    std::ofstream(skills, std::ios::trunc) << saved.dump();
    Outcome r = Launch("--headless --seconds 1 --status");
    // Checked with accept first, because parse would throw on broken output before the text could
    // be shown.
    ASSERT_TRUE(nlohmann::json::accept(r.out)) << r.out;
    const auto status = nlohmann::json::parse(r.out);
    EXPECT_EQ(status["skills"], (nlohmann::json{{"1001", 1}}));
    // Left out while the attack cannot be computed; a load that brings the value back into range may
    // compute it.
    if (status.contains("dps")) {
        EXPECT_TRUE(status["dps"].is_string());
    }
}

// Temporary files a crash left half-written beside the saves are removed at start; anything else
// in the folders is the player's and stays.
TEST_F(LauncherTest, TemporaryFilesACrashLeftAreRemovedAtStart) {
    const fs::path documents = data() / "documents";
    fs::create_directories(documents);
    const fs::path leftovers[] = {documents / ".SkillDic.json.1234.7.tmp", documents / ".ShopDic.json.99.1.tmp",
                                  data() / ".prefs.sqlite3.backup.5.2.tmp"};
    // Each name lacks a part of what the leftovers share: .notes the .tmp ending, draft.tmp the
    // dot in front, and .tmp anything between the two.
    const fs::path kept[] = {documents / ".notes", documents / "draft.tmp", data() / ".tmp"};
    for (const fs::path& file : leftovers) std::ofstream(file) << "half a save";
    for (const fs::path& file : kept) std::ofstream(file) << "the player's";
    ASSERT_EQ(Launch("--headless --seconds 1").status, 0);
    for (const fs::path& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
    for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

// The terminal shows warnings and errors unless told otherwise; the log file keeps everything.
TEST_F(LauncherTest, TheTerminalShowsWhatTheLogLevelAsksAndTheFileKeepsEverything) {
    struct Case {
        const char* level;
        bool info, warnings;
    };
    // A null level leaves --log-level out, which tests the default.
    for (const Case& c : {Case{nullptr, false, true}, Case{"info", true, true}, Case{"error", false, false}, Case{"off", false, false}}) {
        SCOPED_TRACE(c.level ? c.level : "default");
        const fs::path log = dir / (std::string("log-") + (c.level ? c.level : "default") + ".txt");
        // A boost file saved by an earlier pass would silence the warning that the checks below
        // count on. The log lies outside this folder and is not removed with it.
        fs::remove_all(data());
        const Outcome r = Launch(std::string("--headless --seconds 2 --log ") + log.string() +
                                     (c.level ? std::string(" --log-level ") + c.level : ""),
                                 Keep::Err);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("[info]") != std::string::npos, c.info) << r.out;
        // A fresh data folder has no boost file yet: the game warns of it.
        EXPECT_EQ(r.out.find("[warning]") != std::string::npos, c.warnings) << r.out;
        std::ifstream in(log);
        const std::string kept((std::istreambuf_iterator<char>(in)), {});
        // Asked at every level, "off" included: the option narrows the terminal, not the file.
        EXPECT_THAT(kept, HasSubstr("[info]"));
        EXPECT_THAT(kept, HasSubstr("[warning]"));
    }
}

TEST_F(LauncherTest, TheVersionAndOptionErrorsReadPlainly) {
    const Outcome version = Run("", "--version");
    EXPECT_EQ(version.status, 0);
    // MatchesRegex has to match the whole output, so nothing else may be printed beside the
    // version.
    EXPECT_THAT(version.out, ::testing::MatchesRegex("brindlewick [0-9]+\\.[0-9]+\\.[0-9]+\n"));
    const Outcome negative = Run("", "--headless --seconds -5", Keep::Err);
    EXPECT_EQ(negative.status, 2);
    EXPECT_THAT(negative.out, HasSubstr("must be positive"));
    // The largest double prints as 1.79769e+308; it would show up here if the message quoted the
    // raw upper bound of the range.
    EXPECT_EQ(negative.out.find("e+308"), std::string::npos) << negative.out;
    EXPECT_EQ(Run("", "--log-level loud", Keep::Err).status, 2);
    const Outcome help = Run("", "--help");
    EXPECT_THAT(help.out, HasSubstr("--log-level"));
    EXPECT_EQ(help.out.find("used once drawing is in"), std::string::npos);
}

TEST_F(LauncherTest, DamagedPrefsDatabaseIsReportedAndKept) {
    fs::create_directories(dir / "data");
    const std::string garbage = "this is not a database, and it must survive";
    std::ofstream(dir / "data" / "prefs.sqlite3") << garbage;
    // The log goes outside the data folder, so it can be read whatever happens to the damaged
    // database there.
    Outcome r = Launch("--headless --seconds 1 --log " + (dir / "log.txt").string());
    EXPECT_EQ(r.status, 1);
    std::ifstream in(dir / "data" / "prefs.sqlite3");
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    // Byte for byte the same: the failed start has neither repaired, replaced nor emptied the
    // file.
    EXPECT_EQ(kept, garbage);
    std::ifstream logIn(dir / "log.txt");
    std::string log((std::istreambuf_iterator<char>(logIn)), {});
    EXPECT_NE(log.find("prefs.sqlite3"), std::string::npos) << log;
}

}  // namespace
