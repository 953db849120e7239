#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/assets/ResMgr.h"
#include "game/combat/BattleField.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/Player.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "game/config/ConfigMgr.h"
#include "game/core/GameMgr.h"
#include "game/data/DataMgr.h"
#include "game/assets/SfxHolder.h"
#include "game/skill/FxHolder.h"
#include "game/skill/HealthBar.h"
#include "game/skill/ImpulseSource.h"
#include "game/skill/SkillEnchantment.h"
#include "tests/engine/storage/TempDir.h"

// The whole start-up chain on a content set (by default the combat fixture: three walls on the
// shipped battle scene), from
// the start scene's GameMgr to the level flow waiting idle with the hero on the line. The battle
// itself is started by the test, as the main menu will start it.
class CombatBed {
public:
    static constexpr double kNow = 1'700'000'000;

    // The combat fixture by default; the shipped content for pictures (its sprites are there).
    explicit CombatBed(std::string contentDir = BRINDLEWICK_FIXTURES_DIR "/combat") {
        eng::log::SetQuiet(true);
        eng::Engine::Options options;
        options.contentDir = std::move(contentDir);
        options.documentsDir = (dir_ / "documents").string();
        options.now = kNow;
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->SetPrefs(eng::Prefs::Open(dir_ / "prefs.sqlite3"));
        engine_->registry().Register<FrameWork::GameMgr>("GameMgr");
        // What the battle's bars, effects, shaker and sound emitters carry.
        engine_->registry().Register<SfxHolder>(SfxHolder::kTypeName);
        engine_->registry().Register<Skill::HealthBar>(Skill::HealthBar::kTypeName);
        engine_->registry().Register<Skill::FxHolder>(Skill::FxHolder::kTypeName);
        engine_->registry().Register<Skill::SkillEnchantment>(Skill::SkillEnchantment::kTypeName);
        engine_->registry().Register<Skill::ImpulseSource>(Skill::ImpulseSource::kTypeName);
        engine_->assets().LoadCatalog(options.contentDir);
        nlohmann::json scene = {{"name", "GameMgr"},
                                {"components", {{{"type", "GameMgr"}}}},
                                {"children", {{{"name", "UIRoot"}, {"components", {{{"type", "Canvas"}}}}}}}};
        engine_->world().Instantiate(scene);
        for (int frame = 0; frame < 30 * 10 && !LevelIdle(); ++frame) engine_->StepFixed();
        if (!LevelIdle()) throw std::runtime_error("the level flow did not reach its idle state");
    }
    ~CombatBed() {
        engine_.reset();
        FrameWork::ConfigMgr::Instance().Dispose();
        FrameWork::ResMgr::Instance().Dispose();
    }
    CombatBed(const CombatBed&) = delete;
    CombatBed& operator=(const CombatBed&) = delete;

    eng::Engine& engine() { return *engine_; }
    CombatMgr& combat() { return CombatMgr::Instance(); }
    Player& hero() { return *combat().player(); }
    DataMgr& data() { return DataMgr::Instance(); }
    double now() const { return engine_->time().time(); }

    bool LevelIdle() {
        CombatMgr* combat = CombatMgr::Existing();
        BattleField* field = combat ? combat->battleField() : nullptr;
        return field && field->fsm()->curState && field->fsm()->curState->Index == LevelFSMStateID::FSMStateLevelIdle;
    }
    void Frame() { engine_->StepFixed(); }
    void RunFor(double seconds) {
        const double end = now() + seconds;
        while (now() + 1e-9 < end) Frame();
    }
    // A finger down on the play field for one frame, then up.
    void Tap(eng::Vec2 at = {540, 600}) {
        engine_->input().Down(0, at);
        Frame();
        engine_->input().Up(0);
        Frame();
    }

private:
    TempDir dir_;
    std::unique_ptr<eng::Engine> engine_;
};
