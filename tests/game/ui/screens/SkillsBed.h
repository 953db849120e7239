#pragma once

#include <filesystem>
#include <string>

#include "app/GameComponents.h"
#include "game/data/DataMgr.h"
#include "tests/game/GameBed.h"
#include "tests/game/ui/screens/SkillsContent.h"

// The whole game started on the skills content with a seeded player, up to the level flow waiting
// idle (the battle is not started, so nothing earns gold), every page class registered.
class SkillsBed : private FreshDataFolder, public GameBed {
public:
    explicit SkillsBed(const std::string& gold = "0", int stage = 30, double now = kNow)
        : GameBed({.contentDir = SkillsContent::DirWithoutBattle().string(),
                   .dataDir = folder_.path(),
                   .now = now,
                   .registerComponents = brindlewick::RegisterGameComponents,
                   .seed = [&](eng::Prefs& prefs) { SkillsContent::SeedPlayer(prefs, gold, stage); }}) {
        StartUntil(LevelIdle, "the level flow did not reach its idle state");
    }

    DataMgr& data() { return DataMgr::Instance(); }
    SkillData& skills() { return data().GetSkillData(); }
    const std::filesystem::path& dir() const { return folder_.path(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};
