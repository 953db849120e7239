#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "game/assets/PatchMgr.h"

namespace FrameWork {
namespace {

using Info = PatchMgr::DownloadFileInfo;

class PatchMgrTest : public ::testing::Test {
protected:
    PatchMgrTest() : engine(eng::Engine::Options{}) { eng::log::SetQuiet(true); }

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
    const PatchMgr::ManifestRow& a = rows[2].second;
    EXPECT_EQ(a.at("MD5"), "aaa") << "a repeated column name keeps its first cell";
    EXPECT_EQ(a.at("Length"), "10");
    EXPECT_EQ(rows[3].second.at(""), "past the last column") << "cells past the names go under the empty name";
}

TEST_F(PatchMgrTest, AManifestWithoutItsColumnsIsRefused) {
    for (const char* text : {"", "only one line\n", "x\nName,MD5,Length\n", "x\nFileName,MD5\n", "x\nFileName,Length\n"})
        EXPECT_THROW(mgr().getData(text), std::runtime_error) << text;
    EXPECT_NO_THROW(mgr().getData("x\nFileName,Length,MD5\n")) << "the two columns in any order";
}

TEST_F(PatchMgrTest, TheManifestIsFetchedAfterTheFilesItLists) {
    std::deque<Info> queue{{"F1", 1, ""}, {PatchMgr::kManifestName, 1, ""}, {"F2", 1, ""}, {"F3", 1, ""}};
    std::vector<std::string> order;
    while (!queue.empty()) order.push_back(PatchMgr::TakeNext(queue).fileName);
    EXPECT_EQ(order, (std::vector<std::string>{"F1", "F2", "F3", PatchMgr::kManifestName}));
}

TEST_F(PatchMgrTest, ChangedMissingAndUndigestedFilesAreQueued) {
    const auto source = mgr().getData(
        "x\nFileName,MD5,Length\nstring,string,long\nsame,111,10\nchanged,222,20\nnew,333,30\nempty,,40\nodd,444,ten\n");
    const auto device = mgr().getData("x\nFileName,MD5,Length\nsame,111,10\nchanged,999,20\nempty,,40\nodd,444,1\n");

    mgr().QueueChanged(source, &device);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"changed", "new", "empty"}))
        << "an empty MD5 is fetched even when the device lists the same row";
    EXPECT_EQ(mgr().DownloadFileInfoQueue.back(), (Info{"empty", 40, ""}));
    EXPECT_EQ(mgr().TotalDownloadLength, 90);

    mgr().DownloadFileInfoQueue.clear();
    mgr().QueueChanged(source, nullptr);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"same", "changed", "new", "empty", "odd"}))
        << "without a device manifest every file is queued";
    EXPECT_EQ(mgr().DownloadFileInfoQueue.back().fileLenghth, 0) << "a Length that does not parse counts 0";
}

}  // namespace
}  // namespace FrameWork
