// The battle's shipped content, loaded and built through the engine as the game builds it: the scene
// with the objects the level flow binds, the hero with a clip for every action, the walls with their
// crack stages and break effects, and the hit effects. A broken file fails here, not in a player's run.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/SdlHandles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/SpriteRenderer.h"

namespace {

const std::filesystem::path kContent = BRINDLEWICK_CONTENT_DIR;

// The rows of a content table, each as column -> cell (the tables read here hold no quoted cells).
std::vector<std::map<std::string, std::string>> Rows(const std::string& table) {
    std::ifstream in(kContent / "tables" / (table + ".csv"));
    auto split = [](const std::string& line) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
        if (!line.empty() && line.back() == ',') cells.emplace_back();
        return cells;
    };
    std::string line;
    std::getline(in, line);
    const auto header = split(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto cells = split(line);
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : "";
        rows.push_back(row);
    }
    return rows;
}

class BattleContentTest : public ::testing::Test {
protected:
    BattleContentTest() : engine(Options()) {
        eng::log::SetQuiet(true);
        EXPECT_TRUE(engine.assets().LoadCatalog(kContent));
    }

    static eng::Engine::Options Options() {
        eng::Engine::Options o;
        o.contentDir = kContent.string();
        return o;
    }

    // The template's object tree, built as a pool builds its copies; nullptr when it does not load.
    eng::GameObject* Spawn(const std::string& key) {
        eng::GameObject* made = nullptr;
        engine.assets().Load<eng::ObjectTemplate>(key, [&](const eng::ObjectTemplate& t) { made = engine.assets().Instantiate(t); });
        engine.StepFixed();
        return made;
    }

    eng::GameObject* LoadBattleScene() {
        bool loaded = false;
        engine.assets().LoadScene("Battle_1001", [&] { loaded = true; });
        engine.StepFixed();
        return loaded ? engine.world().Find("FixTrans") : nullptr;
    }

    // Errors and warnings logged so far (a clip naming a missing child, a bad sprite, ...).
    std::string Faults() const {
        std::string faults;
        std::stringstream s(capture.text());
        for (std::string line; std::getline(s, line);)
            if (line.starts_with("[E]") || line.starts_with("[W]")) faults += line + "\n";
        return faults;
    }

    // The sprite each renderer under root shows, by the renderer's path.
    static std::map<std::string, std::string> Shown(eng::GameObject& root) {
        std::map<std::string, std::string> shown;
        std::function<void(eng::GameObject&, const std::string&)> walk = [&](eng::GameObject& go, const std::string& path) {
            if (auto* sr = go.GetComponent<eng::SpriteRenderer>(); sr && sr->color.a > 0) shown[path] = sr->sprite;
            for (size_t i = 0; i < go.transform().childCount(); ++i) {
                eng::GameObject& child = go.transform().GetChild(i)->gameObject();
                walk(child, path.empty() ? child.name() : path + "/" + child.name());
            }
        };
        walk(root, "");
        return shown;
    }

    eng::Engine engine;
    eng::log::Capture capture;
};

std::vector<std::string> Actions() {
    std::vector<std::string> ids;
    for (auto& row : Rows("ActionConfig")) ids.push_back(row["Id"]);
    return ids;
}

TEST_F(BattleContentTest, EveryTemplateAndTheSceneBuildAndRunCleanly) {
    std::vector<std::string> keys = {"Hero_1001", "Fx_Fist_Hit", "Fx_Foot_Hit", "Fx_Finger_Touch", "Fx_Hero_1001_ATK_Hit"};
    for (auto& row : Rows("MonsterRes"))
        for (const char* column : {"Prefab", "EffectBroke", "EffectDead"})
            if (!row[column].empty()) keys.push_back(row[column]);
    for (auto& row : Rows("ActionConfig")) keys.push_back(row["EffectName"]);
    for (const std::string& key : keys) EXPECT_NE(Spawn(key), nullptr) << key;
    ASSERT_NE(LoadBattleScene(), nullptr);
    for (int frame = 0; frame < 45; ++frame) engine.StepFixed();
    EXPECT_EQ(Faults(), "");
}

// Every sprite a template or the scene names is an SVG that decodes: no object lands as an empty box.
TEST_F(BattleContentTest, EverySpriteNamedIsThereAndDecodes) {
    std::set<std::string> sprites;
    std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            if (auto it = j.find("sprite"); it != j.end() && it->is_string() && !it->get<std::string>().empty())
                sprites.insert(it->get<std::string>());
            if (auto it = j.find("sprites"); it != j.end() && it->is_array())
                for (auto& track : *it)
                    for (auto& key : track.value("keys", nlohmann::json::array()))
                        if (key.size() == 2 && key[1].is_string() && !key[1].get<std::string>().empty())
                            sprites.insert(key[1].get<std::string>());
            for (auto& [k, v] : j.items()) collect(v);
        } else if (j.is_array()) {
            for (auto& v : j) collect(v);
        }
    };
    for (const char* dir : {"templates", "scenes"})
        for (auto& file : std::filesystem::directory_iterator(kContent / dir))
            collect(nlohmann::json::parse(std::ifstream(file.path())));
    ASSERT_FALSE(sprites.empty());
    for (const std::string& sprite : sprites) {
        eng::SurfacePtr image(IMG_Load((kContent / sprite).c_str()));
        EXPECT_NE(image, nullptr) << sprite << ": " << IMG_GetError();
    }
}

TEST_F(BattleContentTest, SceneHoldsWhatTheLevelFlowBinds) {
    eng::GameObject* fix = LoadBattleScene();
    ASSERT_NE(fix, nullptr);
    EXPECT_NE(fix->GetComponentInChildren<eng::Camera>(), nullptr) << "the camera that follows the hero";
    for (const char* level : {"Canvas/Level1", "Canvas/Level2", "Canvas/Level3"}) {
        eng::GameObject* indicator = fix->Find(level);
        ASSERT_NE(indicator, nullptr) << level;
        EXPECT_NE(indicator->GetComponent<eng::Image>(), nullptr) << level;
        EXPECT_FALSE(indicator->activeSelf()) << level << " shows only while its speed stage runs";
    }
    EXPECT_NE(fix->Find("Canvas")->GetComponent<eng::Canvas>(), nullptr);

    // The endless ground: the segment tagged "Environ" repeats every anchor width, so what it draws
    // must span that width and stand on the battle line.
    eng::GameObject* environ = engine.world().FindWithTag("Environ");
    ASSERT_NE(environ, nullptr);
    eng::GameObject* anchor = engine.world().Find("_anchor_mid");
    ASSERT_NE(anchor, nullptr);
    ASSERT_GE(anchor->transform().childCount(), 2u);
    const float width = std::fabs(anchor->transform().GetChild(0)->localPosition().x -
                                  anchor->transform().GetChild(1)->localPosition().x);
    EXPECT_GT(width, 10.8f) << "a segment at least as wide as the view";
    for (const char* layer : {"Sky", "Hills Far", "Hills", "Ground"}) {
        eng::GameObject* go = environ->Find(layer);
        ASSERT_NE(go, nullptr) << layer;
        auto* sr = go->GetComponent<eng::SpriteRenderer>();
        ASSERT_NE(sr, nullptr) << layer;
        EXPECT_GE(sr->size.x, width) << layer << " leaves a gap between segments";
        EXPECT_FLOAT_EQ(go->transform().localPosition().x, 0) << layer << " is centred on its segment";
    }
}

TEST_F(BattleContentTest, HeroCarriesEveryClipTheFightPlays) {
    eng::GameObject* hero = Spawn("Hero_1001");
    ASSERT_NE(hero, nullptr);
    auto* animator = hero->GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    std::vector<std::string> clips = {"Idle", "Walk", "Victory"};
    for (const std::string& action : Actions()) clips.push_back(action);
    for (auto& link : Rows("ActionLink")) {
        std::stringstream list(link["ActList"]);
        for (std::string action; std::getline(list, action, ';');) clips.push_back(action);
    }
    for (const std::string& clip : clips) EXPECT_TRUE(animator->HasClip(clip)) << clip;

    // A blow moves the striking limb away from the guard by the action's hit frame, and the action
    // ends back in the guard, so the next one starts from it.
    const std::map<std::string, std::string> limbs = {{"ATK01", "Pelvis/Torso/ArmFront"},
                                                      {"ATK02", "Pelvis/Torso/ArmBack"},
                                                      {"ATK03", "Pelvis/LegFront"},
                                                      {"ATK04", "Pelvis/Torso/ArmFront"},
                                                      {"ATK05", "Pelvis/Torso/ArmFront"}};
    animator->Play("Idle");
    for (auto& row : Rows("ActionConfig")) {
        const std::string& id = row["Id"];
        ASSERT_TRUE(limbs.contains(id)) << id << " has no striking limb here";
        eng::Transform* limb = hero->transform().Find(limbs.at(id));
        ASSERT_NE(limb, nullptr) << id;
        const float total = std::stof(row["TotalFrame"]), hit = std::stof(row["HitFrame"]);
        animator->Play(id, 0, 0);
        const float guard = limb->localEulerAngles().z;
        animator->Play(id, 0, hit / total);
        const float strike = limb->localEulerAngles().z;
        EXPECT_GT(std::fabs(strike - guard), 45) << id << " strikes at its hit frame";
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().length, total * 0.033f, 1e-3f) << id;
        animator->Play(id, 0, 1);
        EXPECT_NEAR(limb->localEulerAngles().z, guard, 0.01f) << id << " ends in the guard";
    }
    EXPECT_EQ(Faults(), "");
}

// The wall's damage shows on the "Hurt" clip at the share of hit points lost: an intact wall and
// then at least four crack stages, each further one showing another picture. A wall that breaks by
// itself carries its cracks first and its breaking after them, DeadTime frames long.
TEST_F(BattleContentTest, WallsCrackInStagesAndBreak) {
    for (auto& row : Rows("MonsterRes")) {
        const bool breaksItself = row["BrokeType"] != "0";
        eng::GameObject* model = Spawn(row["Prefab"]);
        ASSERT_NE(model, nullptr) << row["Prefab"];
        eng::GameObject* shows = breaksItself ? model : Spawn(row["EffectBroke"]);
        ASSERT_NE(shows, nullptr) << row["EffectBroke"];
        auto* animator = shows->GetComponent<eng::Animator>();
        ASSERT_NE(animator, nullptr) << shows->name();
        ASSERT_TRUE(animator->HasClip("Hurt")) << shows->name();

        animator->Play("Hurt", 0, 0);
        const float length = animator->GetCurrentAnimatorStateInfo().length;
        const float breaking = breaksItself ? std::stof(row["DeadTime"]) * 0.0333f : 0;
        const float cracks = length - breaking;
        ASSERT_GT(cracks, 0) << row["Prefab"];
        std::vector<std::map<std::string, std::string>> stages;
        for (float lost : {0.0f, 0.25f, 0.45f, 0.65f, 0.85f}) {
            animator->Play("Hurt", 0, cracks * lost / length);
            stages.push_back(Shown(*shows));
        }
        for (size_t i = 1; i < stages.size(); ++i)
            EXPECT_NE(stages[i], stages[i - 1]) << shows->name() << ": stage " << i << " looks like the one before";

        if (breaksItself) {
            animator->Play("Hurt", 0, 1);
            auto broken = Shown(*model);
            EXPECT_FALSE(broken.contains("Body") && !broken["Body"].empty()) << row["Prefab"] << " still stands";
            EXPECT_TRUE(broken.contains("Rubble")) << row["Prefab"] << " leaves a heap";
        } else {
            eng::GameObject* death = Spawn(row["EffectDead"]);
            ASSERT_NE(death, nullptr) << row["EffectDead"];
            EXPECT_NE(death->GetComponentInChildren<eng::Animator>(), nullptr) << row["EffectDead"];
        }
    }
    EXPECT_EQ(Faults(), "");
}

// Hit effects are played by their emitters and handed back once those are done: every emitter
// ends by itself within the second an effect is shown for.
TEST_F(BattleContentTest, HitEffectsPlayOnceAndFinishInTheirSecond) {
    std::vector<std::string> keys = {"Fx_Fist_Hit", "Fx_Foot_Hit", "Fx_Finger_Touch"};
    for (auto& row : Rows("ActionConfig")) keys.push_back(row["EffectName"]);
    for (const std::string& key : keys) {
        eng::GameObject* fx = Spawn(key);
        ASSERT_NE(fx, nullptr) << key;
        std::vector<eng::ParticleEmitter*> emitters;
        fx->GetComponentsInChildren(emitters);
        ASSERT_FALSE(emitters.empty()) << key;
        for (auto* e : emitters) {
            EXPECT_FALSE(e->loop) << key << "/" << e->gameObject().name();
            EXPECT_LE(e->duration + e->lifetime.y, 1.0f) << key << "/" << e->gameObject().name();
        }
        for (int frame = 0; frame < 31; ++frame) engine.StepFixed();
        for (auto* e : emitters) EXPECT_FALSE(e->isPlaying()) << key << "/" << e->gameObject().name();
    }
}

}  // namespace
