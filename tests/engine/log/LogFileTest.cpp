#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include "tests/engine/storage/TempDir.h"

namespace eng {
namespace {

// Info lines may wait in the buffer for a while; a warning takes them to the file with it, so the
// file read while the game still runs holds everything up to the last warning.
TEST(LogFile, AWarningWritesItselfAndEveryLineBeforeItAtOnce) {
    TempDir dir;
    log::SetQuiet(true);
    log::Open((dir / "game.log").string(), log::Level::Off);
    log::Info("the first of many info lines");
    log::Warning("a wall went missing");
    const std::string text = ReadBytes(dir / "game.log");
    EXPECT_NE(text.find("[info] the first of many info lines"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] a wall went missing"), std::string::npos) << text;
    log::Open("", log::Level::Off);
    log::SetQuiet(false);
}

}  // namespace
}  // namespace eng
