/*
 * Checks how PatchMgr works out which files a device needs and how it brings them there. The
 * fixture tests drive single steps: a manifest text becomes rows, source rows are compared with
 * device rows, and the differences fill the queue that TakeNext empties. The last two tests run
 * the whole step inside a GameMgr scene, one copying package files into the documents folder, the
 * other disposing of the step while its worker waits on a socket. There the step is reached
 * through Existing(), which gives null once the step is over.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "game/assets/PatchMgr.h"
#include "game/core/GameMgr.h"
#include "tests/app/PatchServer.h"
#include "tests/engine/storage/TempDir.h"

namespace FrameWork {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Info = PatchMgr::DownloadFileInfo;

class PatchMgrTest : public ::testing::Test {
protected:
    PatchMgrTest() : engine(eng::Engine::Options{}) { eng::log::SetQuiet(true); }

    // Names come out in queue order, so comparing the result checks the order as well as the
    // contents.
    std::vector<std::string> Queued() {
        std::vector<std::string> names;
        for (const Info& f : mgr().DownloadFileInfoQueue) names.push_back(f.fileName);
        return names;
    }
    PatchMgr& mgr() { return PatchMgr::Instance(); }

    eng::Engine engine;
};

TEST_F(PatchMgrTest, ManifestRowsAreReadAsTheFormatReadsThem) {
    const std::string text =
        "free first line, never read\r\n"
        "FileName,MD5,Length,MD5\r\n"
        "string,string,long\r\n"
        "a.csv,aaa,10,second md5\r\n"
        ",orphan,1\r\n"
        "a.csv,repeated,99\r\n"
        "b.png,bbb,20,x,past the last column\r\n"
        "\r\n"
        "c.csv,after the empty line,30\r\n";
    const PatchMgr::ManifestData rows = mgr().getData(text);

    std::vector<std::string> keys;
    for (const auto& [key, row] : rows) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"FileName", "string", "a.csv", "b.png"}))
        << "the column-name line is a row too; an empty key is skipped; the first of a repeated key wins; "
           "an empty line ends the manifest";
    // Rows keep the order of the text, without the skipped ones: 0 is the column-name line, 1 the
    // type line, 2 a.csv and 3 b.png.
    const PatchMgr::ManifestRow& a = rows[2].second;
    EXPECT_EQ(a.at("MD5"), "aaa") << "a repeated column name keeps its first cell";
    EXPECT_EQ(a.at("Length"), "10");
    // The names line has four columns, so the fourth cell "x" falls under the second MD5, whose
    // name is already taken by "bbb", and the fifth cell has no name left.
    EXPECT_EQ(rows[3].second.at(""), "past the last column") << "cells past the names go under the empty name";
}

TEST_F(PatchMgrTest, AManifestWithoutItsColumnsIsRefused) {
    // The texts lack, in turn, everything, the column-name line, FileName, Length and MD5. The
    // refusal is an exception, so whoever calls getData must be ready for it.
    for (const char* text : {"", "only one line\n", "x\nName,MD5,Length\n", "x\nFileName,MD5\n", "x\nFileName,Length\n"})
        EXPECT_THROW(mgr().getData(text), std::runtime_error) << text;
    EXPECT_NO_THROW(mgr().getData("x\nFileName,Length,MD5\n")) << "the two columns in any order";
}

TEST_F(PatchMgrTest, TheManifestIsFetchedAfterTheFilesItLists) {
    // The manifest stands second, so TakeNext has to pass over it while other files remain. A
    // manifest that arrived before its files would make a later comparison count files as present
    // that never came. TakeNext also has to remove what it returns, or the loop below would not
    // end.
    std::deque<Info> queue{{"F1", 1, ""}, {PatchMgr::kManifestName, 1, ""}, {"F2", 1, ""}, {"F3", 1, ""}};
    std::vector<std::string> order;
    while (!queue.empty()) order.push_back(PatchMgr::TakeNext(queue).fileName);
    EXPECT_EQ(order, (std::vector<std::string>{"F1", "F2", "F3", PatchMgr::kManifestName}));
}

TEST_F(PatchMgrTest, ChangedMissingAndUndigestedFilesAreQueued) {
    // The device list further down has no type line, yet "string" is not expected in the queue, so
    // that row must not be taken for a file. The row "odd" has equal MD5s and different lengths:
    // only the MD5 decides.
    const auto source = mgr().getData(
        "x\nFileName,MD5,Length\nstring,string,long\nsame,111,10\nchanged,222,20\nnew,333,30\nempty,,40\nodd,444,ten\n");
    const auto device = mgr().getData("x\nFileName,MD5,Length\nsame,111,10\nchanged,999,20\nempty,,40\nodd,444,1\n");

    mgr().QueueChanged(source, &device);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"changed", "new", "empty"}))
        << "an empty MD5 is fetched even when the device lists the same row";
    EXPECT_EQ(mgr().DownloadFileInfoQueue.back(), (Info{"empty", 40, ""}));
    // changed 20 + new 30 + empty 40 = 90; the files that are skipped add nothing.
    EXPECT_EQ(mgr().TotalDownloadLength, 90);

    // Emptied by hand so that the names below come from the second call alone.
    mgr().DownloadFileInfoQueue.clear();
    mgr().QueueChanged(source, nullptr);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"same", "changed", "new", "empty", "odd"}))
        << "without a device manifest every file is queued";
    // The last entry is "odd", whose Length is the word "ten".
    EXPECT_EQ(mgr().DownloadFileInfoQueue.back().fileLenghth, 0) << "a Length that does not parse counts 0";
}

// The first-release route with an empty version service address: the changed files of the package's
// manifest are copied into the documents folder, and the end is reported without a query.
TEST(PatchMgrReleaseTest, ChangedPackageFilesAreReleasedAndAnEmptyServiceAddressEndsTheStep) {
    TempDir dir;
    const fs::path content = dir / "content", patched = dir / "documents" / "AssetsAndroid";
    auto write = [](const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    };
    write(content / "updateurl.csv", "");
    // One row for each outcome: a.txt and sub/b.txt are unknown to the device, same.txt has the
    // MD5 the device lists, missing.txt has no file in the package, and ../out.txt climbs out of
    // the target folder.
    write(content / PatchMgr::kManifestName,
          "x\nFileName,MD5,Length\nstring,string,long\na.txt,111,1\nsub/b.txt,222,1\nsame.txt,333,1\n"
          "missing.txt,,1\n../out.txt,,1\n");
    write(content / "a.txt", "A");
    write(content / "sub" / "b.txt", "B");
    write(content / "same.txt", "new");
    // The source does exist, so the refusal of this row comes from its path and not from a missing
    // file.
    write(content / ".." / "out.txt", "shipped beside the package");
    write(patched / PatchMgr::kManifestName, "x\nFileName,MD5,Length\nsame.txt,333,1\n");
    // The text differs from the package's "new", so an unwanted copy would show.
    write(patched / "same.txt", "old");

    eng::log::Capture capture;
    eng::Engine engine({.contentDir = content.string(), .documentsDir = (dir / "documents").string(), .now = {},
                        .headless = true, .seed = 1});
    eng::log::SetQuiet(true);
    // The scene names its component by this string, so the type has to be registered before
    // Instantiate.
    engine.registry().Register<GameMgr>("GameMgr");
    const nlohmann::json scene = {
        {"name", "GameMgr"},
        {"components", {{{"type", "GameMgr"}, {"PatchMode", true}, {"AndriodRleaseMode", true}}}},
        {"children", {{{"name", "UIRoot"}}}}};
    engine.world().Instantiate(scene);
    // The step can end inside StepFixed, so the condition asks for the instance again before each
    // round uses it. At most 300 rounds of up to 20 ms bound the waiting at about 6 seconds, and a
    // step that hangs fails the check below.
    for (int i = 0; i < 300 && PatchMgr::Existing(); ++i) {
        PatchMgr::Existing()->WaitForWorker(std::chrono::milliseconds(20));
        engine.StepFixed();
    }

    EXPECT_EQ(PatchMgr::Existing(), nullptr) << "the step has ended";
    EXPECT_TRUE(capture.Contains("[W] Patch over ok"));
    EXPECT_EQ(ReadText(patched / "a.txt"), "A");
    EXPECT_EQ(ReadText(patched / "sub" / "b.txt"), "B");
    EXPECT_EQ(ReadText(patched / "same.txt"), "old") << "the device already has this MD5";
    EXPECT_FALSE(fs::exists(patched / "missing.txt"));
    // From documents/AssetsAndroid, "../out.txt" would land here.
    EXPECT_FALSE(fs::exists(dir / "documents" / "out.txt"));
    EXPECT_TRUE(capture.Contains("'../out.txt' names a file outside the documents folder"));
}

// A request to a server that takes the connection and never answers, with no bounded wait to end it:
// only a cooperative stop lets Dispose return (else this test never ends).
TEST(PatchMgrDisposeTest, DisposeStopsAWorkerThatWaitsForTheServer) {
    // Declared before the engine so that it is destroyed after it, and the socket stays open as
    // long as a worker could use it.
    const SilentLoopbackServer silent;

    TempDir dir;
    eng::Engine engine({.contentDir = (dir / "content").string(), .documentsDir = (dir / "documents").string(),
                        .now = {}, .headless = true, .seed = 1});
    eng::log::SetQuiet(true);
    engine.registry().Register<GameMgr>("GameMgr");
    // Has to come before Instantiate, which starts the step. A million seconds is more than eleven
    // days, so the stall limit cannot end the request in place of Dispose.
    PatchMgr::Configure({.server = silent.url(), .stallSeconds = 1e6});
    const nlohmann::json scene = {{"name", "GameMgr"}, {"components", {{{"type", "GameMgr"}}}}, {"children", {{{"name", "UIRoot"}}}}};
    engine.world().Instantiate(scene);
    // The settings are static and would carry over into later tests. The step already started must
    // keep its own, as the query is still expected at the silent server.
    PatchMgr::Configure({});
    // Once the query is in, the worker waits for an answer that never comes.
    pollfd waiting{.fd = silent.fd(), .events = POLLIN, .revents = 0};
    // A listening socket becomes readable when a connection is pending. poll returns the number of
    // ready descriptors, so 1 means the query came and 0 that a minute passed without it.
    ASSERT_EQ(::poll(&waiting, 1, 60'000), 1) << "the query never came";
    // The accepted socket stays open until Dispose has returned. Closing it earlier would end the
    // request by itself, and the test would prove nothing.
    const int query = ::accept(silent.fd(), nullptr, nullptr);
    ASSERT_GE(query, 0);
    engine.StepFixed();
    // The step is still there after a frame, so Dispose below really meets a running one.
    ASSERT_NE(PatchMgr::Existing(), nullptr);

    PatchMgr::Existing()->Dispose();
    EXPECT_EQ(PatchMgr::Existing(), nullptr);
    ::close(query);
}

}  // namespace
}  // namespace FrameWork
