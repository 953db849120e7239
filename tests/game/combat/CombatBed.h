#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/core/GameMgr.h"
#include "game/data/DataMgr.h"
#include "game/assets/SfxHolder.h"
#include "game/skill/FxHolder.h"
#include "game/skill/HealthBar.h"
#include "game/skill/ImpulseSource.h"
#include "game/skill/SkillEnchantment.h"
#include "game/skill/SkillMissle.h"
#include "tests/game/GameBed.h"

// The whole start-up chain on a content set (by default the combat fixture: three walls on the
// shipped battle scene, put together in the build folder) in a fresh data folder, up to the level flow waiting idle with the hero on
// the line. The battle itself is started by the test, as the main menu starts it.
class CombatBed : private FreshDataFolder, public GameBed {
public:
    // The combat fixture by default; the shipped content for pictures (its sprites are there).
    // A data folder and a seed of the store make a returning player.
    explicit CombatBed(std::string contentDir = BRINDLEWICK_STAGED_FIXTURES_DIR "/combat",
                       const std::filesystem::path& dataDir = {}, std::function<void(eng::Prefs&)> seed = {})
        : GameBed({.contentDir = std::move(contentDir),
                   .dataDir = dataDir.empty() ? folder_.path() : dataDir,
                   .registerComponents = Register,
                   .seed = std::move(seed)}) {
        StartUntil(LevelIdle, "the level flow did not reach its idle state");
    }
    using GameBed::QuitAtEnd;

    CombatMgr& combat() { return CombatMgr::Instance(); }
    Player& hero() { return *combat().player(); }
    DataMgr& data() { return DataMgr::Instance(); }
    double now() const { return time(); }

    // A finger down on the play field for one frame, then up.
    void Tap(eng::Vec2 at = {540, 600}) { GameBed::Tap(at); }

    // The battle of chapter 1001 started from the stage, as the main menu starts it.
    void StartBattleAt(int32_t stage) {
        data().setCurStageLevel(stage);
        combat().curChapterData->InitCombatChapterData(data().getCurSelectedChapterID());
        combat().StartCombat();
    }
    // The wall on the battle line that still stands, or nullptr.
    Enemy* WallOnLine() {
        for (Fighter* f : combat().allActiveFighter())
            if (auto* e = dynamic_cast<Enemy*>(f); e && !e->CheckIsDead()) return e;
        return nullptr;
    }

private:
    static void Register(eng::ComponentRegistry& registry) {
        registry.Register<FrameWork::GameMgr>("GameMgr");
        // What the battle's bars, effects, shaker and sound emitters carry.
        registry.Register<SfxHolder>(SfxHolder::kTypeName);
        registry.Register<Skill::HealthBar>(Skill::HealthBar::kTypeName);
        registry.Register<Skill::FxHolder>(Skill::FxHolder::kTypeName);
        registry.Register<Skill::SkillEnchantment>(Skill::SkillEnchantment::kTypeName);
        registry.Register<Skill::SkillMissle>(Skill::SkillMissle::kTypeName);
        registry.Register<Skill::ImpulseSource>(Skill::ImpulseSource::kTypeName);
    }
};
