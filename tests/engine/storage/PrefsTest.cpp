/*
 * Checks the key-value store kept in an SQLite file: what it stores and reads back, what outlives
 * a crash, and what it does with damaged files or a disk that refuses writes. Many tests write
 * through one Prefs and read through a fresh one, so that the answer comes from the file and not
 * from memory. Crashes, size limits and lost permissions happen in forked children, because they
 * cannot be undone in the test process. Backup tests also depend on order, since BackUp may finish
 * its work later and AwaitDisk marks the point where the outcome is settled.
 */
#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <pwd.h>

#include <climits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/storage/ChildProcess.h"
#include "engine/log/Log.h"
#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

using ::testing::HasSubstr;

class PrefsTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite3";
};

TEST_F(PrefsTest, WritesSurviveTheProcessBeingKilledRightAfter) {
    const ChildResult child = RunInChild([&]() -> std::string {
        auto prefs = Prefs::Open(file);
        prefs->SetString("name", "Brindle");
        prefs->SetInt("gold", 1200);
        prefs->SetInt("gold", 1250);
        prefs->SetString("gone", "x");
        prefs->DeleteKey("gone");
        // The child dies with the database open, so the parent finds what each call had already
        // handed to the system. Gold must read 1250, the later of its two values, and the deleted
        // key must stay gone.
        raise(SIGKILL);
        return "still alive after SIGKILL";
    });
    ASSERT_TRUE(WIFSIGNALED(child.status)) << child.report;
    ASSERT_EQ(WTERMSIG(child.status), SIGKILL);

    const auto prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->Entries(), (nlohmann::json{{"gold", 1250}, {"name", "Brindle"}}));
}

TEST_F(PrefsTest, CommitWritesAllOrNothing) {
    auto prefs = Prefs::Open(file);
    prefs->SetString("a", "old");
    prefs->Commit([&] {
        prefs->SetString("a", "new");
        prefs->SetInt("b", 2);
    });
    // The exception passes through Commit to the caller, and both changes inside are undone: "a"
    // is "new" again and "b" is back. The open object and a reopened file are compared with the
    // same entries, since either could be wrong alone.
    EXPECT_THROW(prefs->Commit([&] {
        prefs->SetString("a", "lost");
        prefs->DeleteKey("b");
        throw std::runtime_error("gave up");
    }),
                 std::runtime_error);
    EXPECT_EQ(prefs->Entries(), (nlohmann::json{{"a", "new"}, {"b", 2}}));
    prefs.reset();
    EXPECT_EQ(Prefs::Open(file)->Entries(), (nlohmann::json{{"a", "new"}, {"b", 2}}));
}

// The log's flushes and the backups go to the disk behind the game's back; when that fails, the
// next flush or backup says so and waits for the disk itself, so a fault that lasts throws from it.
TEST_F(PrefsTest, DiskWorkThatFailsBehindTheGameIsLoggedOnceAndTheNextWaitsForTheDisk) {
    auto prefs = Prefs::Open(file);
    prefs->SetString("gold", "1");
    const std::string wal = file.string() + "-wal";
    // Removing the name leaves handles that are already open working, but a flush that opens the
    // log by its name now fails.
    ASSERT_TRUE(std::filesystem::remove(wal)) << "the log is kept apart from the database";
    prefs->Commit([&] { prefs->SetString("gold", "2"); }, Prefs::Flush::Now);
    // Waiting here makes sure the background flush has failed before the next commit looks for a
    // fault to report.
    prefs->AwaitDisk();

    log::Capture capture;
    const std::string lostLog = "cannot open '" + wal + "' to flush it";
    // This commit tells of the fault left by the one that wrote "2". The commit that writes "4"
    // must add no second line, so the count stays at one.
    prefs->Commit([&] { prefs->SetString("gold", "3"); }, Prefs::Flush::Now);
    EXPECT_EQ(capture.Count(lostLog), 1u) << capture.text();
    prefs->Commit([&] { prefs->SetString("gold", "4"); }, Prefs::Flush::Now);
    prefs->AwaitDisk();
    EXPECT_EQ(capture.Count(lostLog), 1u) << "a fault is told once, by the commit after it";
    EXPECT_EQ(prefs->GetString("gold"), "4");

    // A backup cannot take the place of folders.
    const std::filesystem::path other = dir / "other.sqlite3";
    auto second = Prefs::Open(other);
    second->SetString("gold", "5");
    // Both backup names are taken by folders that are not empty, so a rename can neither put a
    // file over them nor move one onto the other.
    for (const auto& path : {Prefs::BackupFile(other), Prefs::PreviousBackupFile(other)})
        std::filesystem::create_directories(path / "in the way");
    // The first backup returns before its failure is known; the second finds the fault, logs it
    // and throws.
    EXPECT_NO_THROW(second->BackUp());
    second->AwaitDisk();
    capture.Clear();
    EXPECT_THROW(second->BackUp(), PrefsError);
    EXPECT_TRUE(capture.Contains("prefs database '" + other.string() + "': ")) << capture.text();
    EXPECT_TRUE(capture.Contains(Prefs::BackupFile(other).string())) << capture.text();
    for (const auto& path : {Prefs::BackupFile(other), Prefs::PreviousBackupFile(other)}) std::filesystem::remove_all(path);
    // With the folders gone a backup works again, so the earlier failure has not stuck to the
    // object.
    second->BackUp();
    second->AwaitDisk();
    EXPECT_EQ(Prefs::Open(Prefs::BackupFile(other))->GetString("gold"), "5");
}

TEST_F(PrefsTest, StringsRoundTripWhateverTheyHold) {
    // Quotes, a semicolon and placeholder characters would break or change a statement that had
    // keys or values pasted into its text.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "value"},
        {"it's \"quoted\"", "say \"hi\" 'there'"},
        {"'; DROP TABLE prefs; --", "?1 %s \\n"},
        {"技能等级", "金币一百万"},
        {"", "value under the empty key"},
        {"empty value", ""},
        {"embedded\nnewline", "tab\there"},
    };
    {
        // The inner scope closes the database, so the checks below read from the file.
        auto prefs = Prefs::Open(file);
        for (const auto& [key, value] : cases) prefs->SetString(key, value);
    }
    const auto prefs = Prefs::Open(file);
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(prefs->HasKey(key)) << key;
        EXPECT_EQ(prefs->GetString(key, "default"), value) << key;
    }
}

TEST_F(PrefsTest, EmptyViewsAreEmptyStringsNotNull) {
    auto prefs = Prefs::Open(file);
    // A default string_view has a null data pointer, and SQLite binds a null text pointer as NULL,
    // which is not the same as an empty string.
    prefs->SetString(std::string_view{}, std::string_view{});
    EXPECT_TRUE(prefs->HasKey(""));
    EXPECT_EQ(prefs->GetString("", "default"), "");
    EXPECT_EQ(prefs->Entries(), (nlohmann::json{{"", ""}}));
}

TEST_F(PrefsTest, IntsRoundTripAndReadAsDecimalText) {
    const std::pair<int, std::string> cases[] = {
        {0, "0"}, {-1, "-1"}, {42, "42"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    auto prefs = Prefs::Open(file);
    for (const auto& [value, text] : cases) {
        // The decimal text serves as the key too, so one string is both the name and the expected
        // reading.
        prefs->SetInt(text, value);
        EXPECT_EQ(prefs->GetInt(text, 7), value) << text;
        EXPECT_EQ(prefs->GetString(text), text);
    }
}

TEST_F(PrefsTest, SixtyFourBitIntsHoldTimesPast2038) {
    auto prefs = Prefs::Open(file);
    prefs->SetInt64("t", int64_t{1} << 40);
    EXPECT_EQ(prefs->GetInt64("t"), int64_t{1} << 40);
    // Cutting 2^40 down to 32 bits would give 0; the default of -1 shows that the value was
    // refused instead.
    EXPECT_EQ(prefs->GetInt("t", -1), -1) << "too large for an int";
    EXPECT_EQ(prefs->Entries()["t"], int64_t{1} << 40);
    prefs->SetInt("small", 5);
    EXPECT_EQ(prefs->GetInt64("small"), 5);
}

TEST_F(PrefsTest, StringsReadAsIntOnlyWhenWholeDecimalInts) {
    // The default of -5 is not the value of any text here, so it marks a refusal. Leading zeros
    // are accepted, and 2147483648 is refused for being one past INT_MAX.
    const std::pair<std::string, int> cases[] = {
        {"12", 12},          {"-12", -12},         {"007", 7},        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", -5},  {"99999999999", -5},  {"", -5},          {" 12", -5},
        {"12 ", -5},         {"+12", -5},          {"1.5", -5},       {"12abc", -5},
        {"0x1F", -5},        {"1e3", -5},          {"-", -5},         {"十二", -5},
    };
    auto prefs = Prefs::Open(file);
    for (const auto& [text, expected] : cases) {
        prefs->SetString("k", text);
        EXPECT_EQ(prefs->GetInt("k", -5), expected) << '"' << text << '"';
    }
}

TEST_F(PrefsTest, LastSetWinsAndKeepsItsType) {
    auto prefs = Prefs::Open(file);
    prefs->SetInt("k", 5);
    prefs->SetString("k", "five");
    // The string replaced the number altogether: the old 5 must not show through, and "five" is no
    // number, so the default comes back.
    EXPECT_EQ(prefs->GetInt("k", -1), -1);
    EXPECT_EQ(prefs->Entries(), (nlohmann::json{{"k", "five"}}));

    prefs->SetString("n", "12");
    prefs->SetInt("n", 12);
    EXPECT_EQ(prefs->Entries(), (nlohmann::json{{"k", "five"}, {"n", 12}}));
    // The JSON comparison above would also take 12.0 as equal to 12, so the integer type is
    // checked separately.
    EXPECT_TRUE(prefs->Entries()["n"].is_number_integer());

    prefs->SetString("s", "12");
    EXPECT_TRUE(prefs->Entries()["s"].is_string()) << "a numeric string must stay a string";
}

TEST_F(PrefsTest, MissingKeysGiveTheDefaults) {
    auto prefs = Prefs::Open(file);
    prefs->SetString("other", "x");
    EXPECT_FALSE(prefs->HasKey("missing"));
    EXPECT_EQ(prefs->GetString("missing"), "");
    EXPECT_EQ(prefs->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(prefs->GetInt("missing"), 0);
    EXPECT_EQ(prefs->GetInt("missing", 99), 99);
    prefs->DeleteKey("missing");  // deleting what is not there is no fault
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllLastAcrossReopen) {
    {
        auto prefs = Prefs::Open(file);
        prefs->SetString("a", "1");
        prefs->SetInt("b", 2);
        prefs->SetInt("c", 3);
        prefs->DeleteKey("b");
        EXPECT_FALSE(prefs->HasKey("b"));
        EXPECT_EQ(prefs->GetInt("b", -1), -1);
    }
    auto prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->Entries(), (nlohmann::json{{"a", "1"}, {"c", 3}}));
    prefs->DeleteAll();
    EXPECT_EQ(prefs->Entries(), nlohmann::json::object());
    prefs->SetInt("after", 1);
    // The first Prefs is still open here, so this second one sees what has been stored without a
    // clean close.
    EXPECT_EQ(Prefs::Open(file)->Entries(), (nlohmann::json{{"after", 1}}));
}

// Reads are kept between writes: every way of writing must show in the very next read.
TEST_F(PrefsTest, AReadAfterAnyWriteSeesIt) {
    struct Case {
        const char* name;
        std::function<void(Prefs&)> write;
        const char* after;  // "k" as GetString reads it then; nullptr: gone
    };
    const Case cases[] = {
        {"SetString", [](Prefs& p) { p.SetString("k", "7"); }, "7"},
        {"SetInt", [](Prefs& p) { p.SetInt("k", 8); }, "8"},
        {"SetInt64", [](Prefs& p) { p.SetInt64("k", 1LL << 40); }, "1099511627776"},
        {"DeleteKey", [](Prefs& p) { p.DeleteKey("k"); }, nullptr},
        {"DeleteAll", [](Prefs& p) { p.DeleteAll(); }, nullptr},
        {"a commit", [](Prefs& p) { p.Commit([&] { p.SetString("k", "9"); }); }, "9"},
        {"a commit rolled back after reading its own write",
         [](Prefs& p) {
             // Inside the commit the read gives "lost", and after the rollback it must give "5"
             // again, so a value remembered during the commit may not outlive it.
             EXPECT_THROW(p.Commit([&] {
                 p.SetString("k", "lost");
                 EXPECT_EQ(p.GetString("k"), "lost");
                 throw std::runtime_error("gave up");
             }),
                          std::runtime_error);
         },
         "5"},
    };
    for (const Case& c : cases) {
        // Each case has a database named after it, so one case's writes cannot reach the next.
        auto prefs = Prefs::Open(dir / (std::string(c.name) + ".sqlite3"));
        prefs->SetInt("k", 5);
        // These reads come before the write on purpose: they give the store something to remember,
        // so a stale answer would show below.
        EXPECT_EQ(prefs->GetString("k"), "5");
        EXPECT_EQ(prefs->GetInt("k"), 5);
        EXPECT_TRUE(prefs->HasKey("k"));
        c.write(*prefs);
        EXPECT_EQ(prefs->HasKey("k"), c.after != nullptr) << c.name;
        EXPECT_EQ(prefs->GetString("k", "none"), c.after ? c.after : "none") << c.name;
        // The expected text is turned back into a number, so the integer reading is checked as
        // well: "1099511627776" becomes 2^40.
        EXPECT_EQ(prefs->GetInt64("k", -1), c.after ? std::stoll(c.after) : -1) << c.name;
    }
}

TEST_F(PrefsTest, EntriesIsOneObjectWithKeysSorted) {
    auto prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->Entries().dump(), "{}");
    prefs->SetString("zeta", "last");
    prefs->SetInt("Alpha", -3);
    prefs->SetString("beta", "");
    prefs->SetString("技能", "火球");
    // The order is that of the bytes: upper case comes before lower case, and the UTF-8 bytes of
    // the Chinese key come after ASCII letters.
    EXPECT_EQ(prefs->Entries().dump(), R"({"Alpha":-3,"beta":"","zeta":"last","技能":"火球"})");
}

TEST_F(PrefsTest, CreatesMissingFoldersAndTakesAnEmptyFileAsNew) {
    const auto nested = dir / "a" / "b" / "prefs.sqlite3";
    Prefs::Open(nested)->SetInt("k", 1);
    EXPECT_EQ(Prefs::Open(nested)->GetInt("k"), 1);

    WriteBytes(file, "");  // what a crash while first creating the file leaves
    Prefs::Open(file)->SetInt("k", 2);
    EXPECT_EQ(Prefs::Open(file)->GetInt("k"), 2);
}

TEST_F(PrefsTest, FailedWriteThrowsNamingTheFileAndLosesNothingEarlier) {
    const ChildResult child = RunInChild([&]() -> std::string {
        auto prefs = Prefs::Open(file);
        prefs->SetString("kept", "yes");
        // The limit comes after opening and after the first write, so it is the 1 MiB value that
        // runs into the 256 KiB limit and not the setup.
        LimitFileSize(256 * 1024);
        try {
            prefs->SetString("big", std::string(1 << 20, 'x'));
        } catch (const PrefsError& e) {
            return e.what();
        }
        return "no error";
    });
    ASSERT_TRUE(WIFEXITED(child.status));
    EXPECT_THAT(child.report, HasSubstr(file.string()));
    EXPECT_THAT(child.report, HasSubstr("'big'"));

    const auto prefs = Prefs::Open(file);
    EXPECT_EQ(prefs->Entries(), (nlohmann::json{{"kept", "yes"}}));
}

// A real prefs database of several pages, closed cleanly.
std::string MakeDatabase(const std::filesystem::path& file) {
    auto prefs = Prefs::Open(file);
    // 400 values of 200 bytes are 80,000 bytes before keys and overhead, about 20 pages of 4096,
    // which is enough for the damage case that needs more than 16.
    for (int i = 0; i < 400; ++i) prefs->SetString("key " + std::to_string(i), std::string(200, 'a' + i % 26));
    // Closing the last connection lets SQLite move the contents of its write-ahead log into the
    // main file, so the bytes read next are complete.
    prefs.reset();
    return ReadBytes(file);
}

// Uses SQLite directly, so the result is a sound database file whose tables are simply not those
// of Prefs.
void MakeForeignDatabase(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct DamageCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* fault;
};

TEST_F(PrefsTest, DamagedFilesFailToOpenAndAreLeftAsTheyWere) {
    const DamageCase cases[] = {
        {"garbage bytes",
         [](const auto& f) {
             std::string bytes;
             // A fixed formula gives the same bytes on each run. The first byte is 0, so the file
             // does not begin with SQLite's header text.
             for (int i = 0; i < 10000; ++i) bytes += static_cast<char>(i * 7919 % 251);
             WriteBytes(f, bytes);
         },
         "not a database"},
        {"text file", [](const auto& f) { WriteBytes(f, "{\"gold\": 12}\n"); }, "not a database"},
        {"pages overwritten in the middle",
         [](const auto& f) {
             std::string bytes = MakeDatabase(f);
             ASSERT_GT(bytes.size(), 16u * 4096);
             // Rounds the halfway point down to a page boundary, then overwrites two pages on
             // either side of it. A file of 98,304 bytes has its middle at 49,152, so bytes 40,960
             // to 57,343 are lost. The header in the first page stays intact, so the fault lies
             // deeper than the file's opening bytes.
             const size_t middle = bytes.size() / 2 / 4096 * 4096;
             std::fill(bytes.begin() + middle - 2 * 4096, bytes.begin() + middle + 2 * 4096, '\x5a');
             WriteBytes(f, bytes);
         },
         "damaged"},
        {"another program's database",
         [](const auto& f) { MakeForeignDatabase(f, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES ('a', 1)"); },
         "not a prefs database"},
        {"prefs table of another shape",
         [](const auto& f) { MakeForeignDatabase(f, "CREATE TABLE prefs(k TEXT, v TEXT); INSERT INTO prefs VALUES ('a', 'b')"); },
         "not a prefs database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, including side files such as a -wal, which SQLite
        // would take as belonging to the new database.
        for (const auto& name : dir.Names()) std::filesystem::remove(dir / name);
        c.make(file);
        const std::string before = ReadBytes(file);
        try {
            Prefs::Open(file);
            ADD_FAILURE() << "opened";
        } catch (const PrefsError& e) {
            EXPECT_THAT(e.what(), HasSubstr(file.string()));
            EXPECT_THAT(e.what(), HasSubstr(c.fault));
        }
        EXPECT_EQ(ReadBytes(file), before) << "the file was changed";
    }
}

TEST_F(PrefsTest, UnopenablePathsFailNamingTheFile) {
    std::filesystem::create_directory(dir / "folder.sqlite3");
    WriteBytes(dir / "plain file", "x");
    // The first path is itself a folder; the second has a plain file where its parent folder
    // should be, so that folder cannot be made.
    const std::filesystem::path cases[] = {dir / "folder.sqlite3", dir / "plain file" / "prefs.sqlite3"};
    for (const auto& path : cases) {
        try {
            Prefs::Open(path);
            ADD_FAILURE() << "opened " << path;
        } catch (const PrefsError& e) {
            EXPECT_THAT(e.what(), HasSubstr(path.string()));
        }
    }
    EXPECT_EQ(ReadBytes(dir / "plain file"), "x");
}

TEST_F(PrefsTest, ABackupKeepsThePreviousOneAndTakesTheDatabasesPlaceWhenItIsGoneEmptyOrDamaged) {
    // There is no AwaitDisk here, so the backup has to be in place by the time the Prefs is
    // destroyed at the end of the call.
    const auto backup = [&](const std::string& gold) {
        auto prefs = Prefs::Open(file);
        prefs->SetString("gold", gold);
        prefs->BackUp();
    };
    backup("10");
    backup("20");
    EXPECT_EQ(Prefs::Open(Prefs::BackupFile(file))->GetString("gold"), "20");
    // The second backup moved the first one aside instead of replacing it, so 20 is the newest and
    // 10 the one before.
    EXPECT_EQ(Prefs::Open(Prefs::PreviousBackupFile(file))->GetString("gold"), "10");
    // The cases below damage or use up the backups, so their bytes are kept to put the same pair
    // back before each case.
    const std::string backups[] = {ReadBytes(Prefs::BackupFile(file)), ReadBytes(Prefs::PreviousBackupFile(file))};

    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* gold;   // what the restored database holds
        const char* aside;  // what was set aside, "" for nothing
        const char* log;
    };
    // The newest usable copy wins: with a good backup the gold is 20, and when that backup is junk
    // too, the previous one gives 10.
    const Case cases[] = {
        {"missing", [&] { std::filesystem::remove(file); }, "20", "", "is missing; loaded the backup"},
        {"empty", [&] { WriteBytes(file, ""); }, "20", "", "is empty; it was set aside"},
        {"damaged", [&] { WriteBytes(file, "{\"gold\": 12}\n"); }, "20", "{\"gold\": 12}\n", "not a database"},
        {"damaged, with a damaged backup",
         [&] {
             WriteBytes(file, "junk");
             WriteBytes(Prefs::BackupFile(file), "junk too");
         },
         "10", "junk", "cannot be used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Prefs::BackupFile(file), backups[0]);
        WriteBytes(Prefs::PreviousBackupFile(file), backups[1]);
        // Files set aside by an earlier case are removed, so the check below sees what this case
        // left.
        for (const auto& name : dir.Names())
            if (name.find(".unreadable") != std::string::npos) std::filesystem::remove(dir / name);
        // The live database gets 30, a value neither backup has, so reading 20 or 10 proves that
        // the data came from a backup.
        Prefs::Open(file)->SetString("gold", "30");
        c.damage();
        log::Capture capture;
        EXPECT_EQ(Prefs::OpenOrRestore(file)->GetString("gold"), c.gold);
        EXPECT_TRUE(capture.Contains(c.log)) << capture.text();
        if (*c.aside) {
            EXPECT_EQ(ReadBytes(file.string() + ".unreadable"), c.aside) << "set aside untouched";
        }
    }

    // Without a usable backup a damaged database stays where it is and the game does not start.
    WriteBytes(file, "junk");
    std::filesystem::remove(Prefs::BackupFile(file));
    WriteBytes(Prefs::PreviousBackupFile(file), "junk too");
    EXPECT_THROW(Prefs::OpenOrRestore(file), PrefsError);
    EXPECT_EQ(ReadBytes(file), "junk");
}

// As root every folder is writable, so the folder is made read-only for a user that is not.
void LoseWritePermission(const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    if (geteuid() != 0) return;
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) throw std::runtime_error("no user 'nobody' to drop root for");
    // The new user must be able to pass through each folder above the database, and a temporary
    // folder may be closed to others, so read and search rights are added all the way up.
    for (auto path = folder; path != path.root_path(); path = path.parent_path()) {
        std::filesystem::permissions(path, std::filesystem::perms::others_exec | std::filesystem::perms::others_read,
                                     std::filesystem::perm_options::add);
    }
    // Root cannot be regained after this, so the function must run in a child process.
    if (setuid(nobody->pw_uid) != 0) throw std::runtime_error("cannot become 'nobody'");
}

TEST_F(PrefsTest, AFolderThatCannotBeWrittenIsReportedAsSuchNotAsDamage) {
    const auto folder = dir / "data";
    Prefs::Open(folder / "prefs.sqlite3")->SetInt("k", 1);
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Permission denied", [&] { LoseWritePermission(folder); }},
        {"cannot write", [] { LimitFileSize(0); }},
    };
    for (const auto& [fault, make] : cases) {
        SCOPED_TRACE(fault);
        // Without its side files the database has to create them again on opening, so the open
        // itself needs to write in the folder.
        std::filesystem::remove(folder / "prefs.sqlite3-wal");
        std::filesystem::remove(folder / "prefs.sqlite3-shm");
        const ChildResult child = RunInChild([&]() -> std::string {
            make();
            try {
                Prefs::OpenOrRestore(folder / "prefs.sqlite3");
            } catch (const PrefsError& e) {
                // The child can send back nothing but text, so the kind of the error travels as a
                // prefix that the parent checks.
                return std::string(e.kind() == PrefsError::Kind::CannotWrite ? "cannot write: " : "other: ") + e.what();
            }
            return "opened";
        });
        EXPECT_THAT(child.report, HasSubstr(fault));
        EXPECT_THAT(child.report, ::testing::StartsWith("cannot write: "));
        EXPECT_THAT(child.report, ::testing::Not(HasSubstr("damaged")));
    }
    // The failed opens did no harm: the database still opens where it was and holds its value.
    EXPECT_EQ(Prefs::Open(folder / "prefs.sqlite3")->GetInt("k"), 1);
}

}  // namespace
}  // namespace eng
