#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiLayout.h"
#include "game/assets/ResMgr.h"
#include "game/combat/BattleField.h"
#include "game/combat/CombatMgr.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "game/config/ConfigMgr.h"
#include "game/data/DataMgr.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/SkillsContent.h"

// The whole game started on the skills content with a seeded player, up to the level flow waiting
// idle (the battle is not started, so nothing earns gold), every page class registered.
class SkillsBed {
public:
    static constexpr double kNow = 1'700'000'000;

    explicit SkillsBed(const std::string& gold = "0", int stage = 30) {
        eng::log::SetQuiet(true);
        SkillsContent::SeedPlayer(dir_ / "prefs.sqlite3", gold, stage);
        eng::Engine::Options options;
        options.contentDir = SkillsContent::DirWithoutBattle().string();
        options.documentsDir = (dir_ / "documents").string();
        options.now = kNow;
        engine_ = std::make_unique<eng::Engine>(options);
        engine_->SetPrefs(eng::Prefs::Open(dir_ / "prefs.sqlite3"));
        brindlewick::RegisterGameComponents(engine_->registry());
        engine_->assets().LoadCatalog(options.contentDir);
        nlohmann::json scene = {{"name", "GameMgr"},
                                {"components", {{{"type", "GameMgr"}}}},
                                {"children", {{{"name", "UIRoot"}, {"components", {{{"type", "Canvas"}}}}}}}};
        engine_->world().Instantiate(scene);
        for (int frame = 0; frame < 30 * 10 && !LevelIdle(); ++frame) engine_->StepFixed();
        if (!LevelIdle()) throw std::runtime_error("the level flow did not reach its idle state");
    }
    ~SkillsBed() {
        engine_.reset();
        FrameWork::ConfigMgr::Instance().Dispose();
        FrameWork::ResMgr::Instance().Dispose();
    }
    SkillsBed(const SkillsBed&) = delete;
    SkillsBed& operator=(const SkillsBed&) = delete;

    eng::Engine& engine() { return *engine_; }
    DataMgr& data() { return DataMgr::Instance(); }
    SkillData& skills() { return data().GetSkillData(); }
    const std::filesystem::path& dir() const { return dir_.path(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->StepFixed();
    }
    void RunFor(double seconds) {
        const double end = engine_->time().time() + seconds;
        while (engine_->time().time() + 1e-9 < end) engine_->StepFixed();
    }
    // A finger down and up on the centre of the element, through the normal input path.
    void Click(const eng::Transform& element) {
        const eng::Vec2 at = eng::UiLayout::ScreenCenter(element);
        engine_->input().Down(0, at);
        engine_->StepFixed();
        engine_->input().Up(0);
        engine_->StepFixed();
    }

private:
    static bool LevelIdle() {
        CombatMgr* combat = CombatMgr::Existing();
        BattleField* field = combat ? combat->battleField() : nullptr;
        return field && field->fsm()->curState && field->fsm()->curState->Index == LevelFSMStateID::FSMStateLevelIdle;
    }

    TempDir dir_;
    std::unique_ptr<eng::Engine> engine_;
};
