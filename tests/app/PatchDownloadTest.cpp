/*
 * Runs the real game binary headless against a local patch server and checks what it downloads,
 * keeps and plays. Each test writes source files, has the patch tool turn them into a manifest and
 * served files, starts the server, and runs the game with a data folder that lasts as long as the
 * test. Results are read from outside the process: the "dps" of the status JSON, the files in the
 * data folder, the game's log and the server's access log. A patch must be built before the game
 * runs, and a test that spoils served files does so after the build, as the build writes the
 * manifest they are checked against.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <string>

#include "tests/app/PatchServer.h"
#include "tests/app/RunCommand.h"
#include "tests/engine/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Two levels above the fixtures folder: /repo/tests/fixtures gives /repo. A trailing slash in the
// macro would use up one of the two steps.
const fs::path kSource = fs::path(BRINDLEWICK_FIXTURES_DIR).parent_path().parent_path();

// A missing file reads as an empty string, so a comparison on it fails with a message instead of
// throwing.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces a file that is already there. The temporary stream closes at the end of its statement,
// so the bytes are written out before a tool, server or game started next opens the file.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Letters, so that a failed comparison prints something readable.
std::string Noise(size_t size) {
    // The fixed seed makes equal sizes give equal bytes, so a test can call this again for the
    // expected content instead of keeping a copy.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>('a' + random() % 26);
    return bytes;
}

// The shipped Ability table with the first ability's attack per level set: the --status "dps" of a
// new player shows it (the shipped 1000 gives 1).
std::string AbilityTable(int baseAtk) {
    std::string table = Read(fs::path(BRINDLEWICK_CONTENT_DIR) / "tables" / "Ability.csv");
    const std::string shipped = "1001,icon_ability_jab,46729,0,1000,";
    // If the shipped row no longer starts this way, find returns npos and replace throws
    // std::out_of_range, so a changed table cannot pass unnoticed. With 7000 the row goes on as
    // "...,46729,0,7000,".
    table.replace(table.find(shipped), shipped.size(), "1001,icon_ability_jab,46729,0," + std::to_string(baseAtk) + ",");
    return table;
}

// Patches built with tools/make_patch.py from a folder of their own, served by scripts/patch-server,
// and games run against them with a data folder kept from run to run.
class PatchDownloadTest : public ::testing::Test {
protected:
    fs::path src() const { return dir / "src"; }
    fs::path out() const { return dir / "out"; }
    fs::path data() const { return dir / "data"; }
    fs::path patched() const { return data() / "documents" / "AssetsAndroid"; }
    std::string GameLog() const { return Read(data() / "brindlewick.log"); }

    void MakePatch() {
        const Outcome r = RunCommand("python3 " + (kSource / "tools" / "make_patch.py").string() + " " +
                                     src().string() + " " + out().string() + " 2>&1");
        ASSERT_EQ(r.status, 0) << r.out;
    }
    static Outcome Game(const fs::path& data, const std::string& server, const std::string& extra = "") {
        // The clock and seed are fixed so that runs can be compared, and timeout ends a game that
        // hangs. Stderr is dropped because Dps parses the whole output as JSON.
        return RunCommand("timeout 120 " BRINDLEWICK_BINARY " --headless --seconds 1 --status --now 1700000000 "
                          "--seed 1 --log-level off --content " BRINDLEWICK_CONTENT_DIR " --data-dir " +
                          data.string() + " --patch-server " + server + " " + extra + " 2>/dev/null");
    }
    Outcome Game(const std::string& extra = "") const { return Game(data(), server.url(), extra); }
    static std::string Dps(const Outcome& r) {
        try {
            return nlohmann::json::parse(r.out).at("dps").get<std::string>();
        } catch (const std::exception&) {
            // Bad JSON, a missing "dps" and a value that is not a string all end here; the text
            // returned makes the failed comparison show what the game printed.
            return "no status: " + r.out;
        }
    }
    // Each request line of the access log that fetched a file of the patch (the manifest aside).
    static std::vector<std::string> FileRequests(const std::string& log) {
        std::vector<std::string> files;
        // The group holds the path below the patch folder: "GET /AssetsAndroid/extra/noise.bin
        // HTTP/1.1" gives extra/noise.bin. The status is not looked at, so refused and partial
        // requests count too.
        static const std::regex kFile(R"re("GET /AssetsAndroid/([^ ]+) HTTP)re");
        for (std::sregex_iterator it(log.begin(), log.end(), kFile), end; it != end; ++it)
            if ((*it)[1] != "mainfest.csv") files.push_back((*it)[1]);
        return files;
    }

    // Declared before the server, whose initializer already uses it through out(); destruction
    // runs the other way, so the server is stopped before its folder goes.
    TempDir dir;
    PatchServer server{out(), dir / "access.log"};
};

TEST_F(PatchDownloadTest, AFreshDeviceTakesEveryFileAndLaterStartsOnlyWhatChanged) {
    Write(src() / "tables" / "Ability.csv", AbilityTable(7000));
    Write(src() / "extra" / "noise.bin", Noise(3000));
    MakePatch();
    server.Start();

    Outcome first = Game();
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(Dps(first), "7") << "the patched table is the one the game plays with";
    EXPECT_EQ(Read(patched() / "extra" / "noise.bin"), Noise(3000));
    EXPECT_THAT(FileRequests(server.Log()), ::testing::UnorderedElementsAre("tables/Ability.csv", "extra/noise.bin"));
    EXPECT_THAT(server.Log(), HasSubstr("\"POST /patching/getVersionUrl HTTP/1.1\" 200"));
    EXPECT_THAT(GameLog(), HasSubstr("Patch over ok"));

    // The access log grows across runs, so its size now is the offset from which only the next
    // run's requests are read.
    size_t seen = server.LogSize();
    Outcome second = Game();
    EXPECT_EQ(Dps(second), "7");
    EXPECT_THAT(FileRequests(server.Log(seen)), ::testing::IsEmpty()) << "nothing changed, nothing is fetched";

    Write(src() / "tables" / "Ability.csv", AbilityTable(3000));
    MakePatch();
    seen = server.LogSize();
    ASSERT_EQ(Game().status, 0);
    // The saved ability keeps the attack it was learnt with, so the file itself tells.
    EXPECT_EQ(Read(patched() / "tables" / "Ability.csv"), AbilityTable(3000));
    EXPECT_THAT(FileRequests(server.Log(seen)), ::testing::ElementsAre("tables/Ability.csv"));

    // The manifest stays the same here, so comparing manifests alone would fetch nothing; the game
    // has to notice the missing file itself.
    fs::remove(patched() / "extra" / "noise.bin");
    seen = server.LogSize();
    ASSERT_EQ(Game().status, 0);
    EXPECT_THAT(FileRequests(server.Log(seen)), ::testing::ElementsAre("extra/noise.bin")) << "a listed file gone";
}

TEST_F(PatchDownloadTest, APartialFileIsCompletedFromTheBytesItHas) {
    const std::string noise = Noise(3000);
    Write(src() / "noise.bin", noise);
    MakePatch();
    // The first 1000 of 3000 bytes under the ".part" name; the game should ask for the range from
    // 1000 on and be sent the other 2000.
    Write(patched() / "noise.bin.part", noise.substr(0, 1000));
    server.Start();

    ASSERT_EQ(Game().status, 0);
    EXPECT_THAT(server.Log(), HasSubstr("\"GET /AssetsAndroid/noise.bin HTTP/1.1\" 206 range=\"bytes=1000-\" 2000"));
    EXPECT_EQ(Read(patched() / "noise.bin"), noise);
    EXPECT_FALSE(fs::exists(patched() / "noise.bin.part"));
}

TEST_F(PatchDownloadTest, AServerStoppedInTheMiddleOfAFileIsResumedByTheNextRun) {
    const std::string big = Noise(4 << 20);
    Write(src() / "big.bin", big);
    MakePatch();
    {
        // A server and log of its own, so that the fixture's log later holds the resuming run
        // alone.
        PatchServer slow(out(), dir / "slow.log", "256k");
        slow.Start();
        // Game blocks until the process ends, hence the thread. Without launch::async the call
        // could be deferred, and the loop below, which waits for ready, would never start it.
        auto run = std::async(std::launch::async, [&] { return Game(data(), slow.url()); });
        // Stopped once part of the file has come, whenever that is (the game cannot have it all
        // before: the server hands out 256 kB a second of 4 MB).
        const fs::path part = patched() / "big.bin.part";
        std::error_code ec;
        // Also ends when the game exits early, so a failed run cannot hang the test; the 1 ms wait
        // paces the polling. The error_code overloads keep a file that vanishes between the two
        // calls from throwing.
        while (!(fs::exists(part, ec) && fs::file_size(part, ec) > 0) &&
               run.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        }
        // Must come before get(), which waits for the game to end: the other way round the
        // download would simply finish.
        slow.Stop();
        const Outcome cut = run.get();
        EXPECT_EQ(cut.status, 0) << "the game goes on with the content it has";
        EXPECT_EQ(Dps(cut), "1");
    }
    const int64_t kept = static_cast<int64_t>(fs::file_size(patched() / "big.bin.part"));
    // With nothing kept, or everything, the range check below would not show a resume.
    ASSERT_GT(kept, 0);
    ASSERT_LT(kept, static_cast<int64_t>(big.size()));
    EXPECT_THAT(GameLog(), HasSubstr("the patch server stopped answering"));
    EXPECT_THAT(GameLog(), HasSubstr("starting with the content on this device"));

    server.Start();
    ASSERT_EQ(Game().status, 0);
    EXPECT_THAT(server.Log(), HasSubstr("206 range=\"bytes=" + std::to_string(kept) + "-\""));
    EXPECT_EQ(Read(patched() / "big.bin"), big);
}

TEST_F(PatchDownloadTest, AFileThatDoesNotMatchItsDigestIsDiscardedAndTheOldCopyKept) {
    Write(src() / "tables" / "Ability.csv", AbilityTable(7000));
    MakePatch();
    // Same length, one byte off: only the digest can tell.
    Write(out() / "AssetsAndroid" / "tables" / "Ability.csv", AbilityTable(8000));
    // Each source has its own attack, so the dps names the one played: 1 packaged, 2 this older
    // copy, 7 the table the manifest describes, 8 the altered one.
    Write(patched() / "tables" / "Ability.csv", AbilityTable(2000));
    server.Start();

    const Outcome r = Game();
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(Dps(r), "2") << "the copy the device had is still the one played";
    EXPECT_EQ(Read(patched() / "tables" / "Ability.csv"), AbilityTable(2000));
    EXPECT_FALSE(fs::exists(patched() / "tables" / "Ability.csv.part"));
    EXPECT_THAT(GameLog(), HasSubstr("'tables/Ability.csv' does not match its manifest row"));
    EXPECT_FALSE(fs::exists(patched() / "mainfest.csv")) << "a manifest is recorded only once all it lists is in";
}

TEST_F(PatchDownloadTest, ManifestNamesStayInsideTheDocumentsFolder) {
    Write(src() / "tables" / "Ability.csv", AbilityTable(7000));
    MakePatch();
    fs::create_directories(dir / "elsewhere");
    fs::create_directories(patched());
    // "link/y" has no ".." and is not absolute, so its text looks harmless; only following the
    // link shows that it leads out.
    fs::create_directory_symlink(dir / "elsewhere", patched() / "link");
    // Rows a server should never send, then the good row of the built manifest.
    const std::string built = Read(out() / "AssetsAndroid" / "mainfest.csv");
    // Cut from the built manifest so that its digest and length still fit the served table.
    const std::string good = built.substr(built.find("tables/Ability.csv"));
    // From data/documents/AssetsAndroid, "../../x" would land at data/x, which is checked below.
    Write(out() / "AssetsAndroid" / "mainfest.csv",
          "x\nFileName,MD5,Length\n../../x,,5\n" + (dir / "abs").string() + ",,5\nlink/y,,5\n" + good);
    // Carries no manifest_md5, since a digest that did not fit the rewritten manifest would have
    // it refused before its rows were read.
    Write(out() / "patching" / "getVersionUrl", R"({"patch_url": "/", "manifest": "mainfest.csv"})");
    server.Start();

    const Outcome r = Game();
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(Dps(r), "7") << "the good row still comes in";
    EXPECT_FALSE(fs::exists(data() / "x"));
    EXPECT_FALSE(fs::exists(dir / "abs"));
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    EXPECT_THAT(FileRequests(server.Log()), ::testing::ElementsAre("tables/Ability.csv"));
    EXPECT_THAT(GameLog(), HasSubstr("'../../x' names a file outside the documents folder"));
    EXPECT_THAT(GameLog(), HasSubstr("'link/y' leads outside the documents folder through a link"));
}

TEST_F(PatchDownloadTest, AnswersNotInTheirFormEndTheStepWithThePackagedContent) {
    Write(src() / "tables" / "Ability.csv", AbilityTable(7000));
    MakePatch();
    server.Start();
    // Read before the loop starts overwriting the file, as most cases serve it unchanged.
    const std::string manifest = Read(out() / "AssetsAndroid" / "mainfest.csv");
    struct Case {
        std::string versionAnswer, manifest, logged;
    };
    // Each case spoils one thing and leaves the rest valid, so the logged text points to the check
    // that refused it. The first is good JSON behind 70000 spaces, over the limit by size alone;
    // the last adds 5242880 bytes to a good manifest.
    const Case cases[] = {
        {std::string(70000, ' ') + R"({"patch_url": "/"})", manifest, "longer than the 65536 bytes allowed"},
        {"<html>not ours</html>", manifest, "the version answer is not JSON"},
        {R"({"patch_url": "file:///etc"})", manifest, "patch_url 'file:///etc' is no web address"},
        {R"({"patch_url": "/", "manifest_md5": "0123"})", manifest, "does not match the version answer's MD5"},
        {R"({"patch_url": "/"})", "x\nName,Size\n", "column names must start with FileName"},
        {R"({"patch_url": "/"})", manifest + std::string(5 << 20, 'x'), "longer than the 4194304 bytes allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        Write(out() / "patching" / "getVersionUrl", c.versionAnswer);
        Write(out() / "AssetsAndroid" / "mainfest.csv", c.manifest);
        // A new data folder for each case, so neither files nor log lines from an earlier one can
        // satisfy the checks.
        TempDir fresh;
        const Outcome r = Game(fresh.path(), server.url());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(Dps(r), "1");
        const std::string log = Read(fresh / "brindlewick.log");
        EXPECT_THAT(log, HasSubstr(c.logged));
        EXPECT_THAT(log, HasSubstr("starting with the content on this device"));
        EXPECT_FALSE(fs::exists(fresh / "documents" / "AssetsAndroid" / "tables"));
    }
}

TEST_F(PatchDownloadTest, WithoutAnAnsweringServerTheGameStartsOnItsPackagedContent) {
    // A port that takes connections and never answers holds a request until the bounded wait ends.
    const SilentLoopbackServer silent;
    const std::string silentUrl = silent.url();

    // Two ways to get no answer: on the free port nothing listens, so connecting fails at once,
    // while the silent one connects and then leaves the request waiting. The fixture's own server
    // is not started here.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(FreeLoopbackPort()), silentUrl}) {
        TempDir fresh;
        // The short wait matters for the silent server, where no error arrives to end the request.
        const Outcome r = Game(fresh.path(), url, "--patch-wait 1");
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_EQ(Dps(r), "1") << url;
        const std::string log = Read(fresh / "brindlewick.log");
        EXPECT_THAT(log, HasSubstr("the version query failed")) << url;
        EXPECT_THAT(log, HasSubstr("starting with the content on this device")) << url;
    }
}

}  // namespace
