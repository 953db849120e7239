// The effects manager on the booted game (the combat fixture's chapter on the shipped templates):
// where numbers stand and in which order they are drawn, the walls' bars, the screen-edge checks,
// the shake with the vibration setting, the spawns and their way back to the pools, and the ghosts.

#include "game/skill/FxMgr.h"

#include <gtest/gtest.h>

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Vibrator.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/combat/Enemy.h"
#include "game/skill/FxHolder.h"
#include "game/skill/HealthBar.h"
#include "game/skill/SkillEnchantment.h"
#include "tests/engine/render/Picture.h"
#include "tests/engine/render/PixelCount.h"
#include "tests/game/combat/CombatBed.h"
#include "tests/game/skill/FakeFighter.h"

namespace {

FxMgr& Fx() { return FxMgr::Instance(); }

eng::Camera& MainCamera(CombatBed& bed) { return *eng::Camera::main(bed.engine().world()); }

eng::Transform& Hud() { return Fx().TryCreateHudLayer()->transform(); }

Enemy* WaitForWall(CombatBed& bed) {
    for (int frame = 0; frame < 30 * 10; ++frame) {
        if (Enemy* wall = bed.WallOnLine(); wall && wall->SelfThis()) return wall;
        bed.Frame();
    }
    return nullptr;
}

Skill::HealthBar* BarOf(const IBuffable* target) {
    for (const auto& listed : Fx().enemyHealthBars())
        if (eng::GameObject* obj = listed.get())
            if (auto* bar = obj->GetComponent<Skill::HealthBar>(); bar && bar->Target.get() == target) return bar;
    return nullptr;
}

// Resident memory of this process, in kB.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
    return -1;
}

TEST(FxMgrTest, ACriticalNumberStandsHalfAUnitOffANormalOneAndIsDrawnOverIt) {
    CombatBed bed;
    const eng::Vec3 at{2, 1, 0};
    bed.engine().random().Seed(7);
    eng::GameObject* normal = Fx().Spawn_DamageText(at, "12", false);
    // Where each stands alone: with the normal one still showing, the critical one would step aside.
    normal->SetActive(false);
    bed.engine().random().Seed(7);
    eng::GameObject* critical = Fx().Spawn_DamageText(at, "12", true);
    normal->SetActive(true);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(critical, nullptr);
    EXPECT_EQ(critical->name(), Fx()._criticalDamagePath);

    const eng::Vec2 n = normal->transform().rect()->anchoredPosition;
    const eng::Vec2 c = critical->transform().rect()->anchoredPosition;
    const float half = 0.5f * MainCamera(bed).pixelsPerUnit();
    EXPECT_NEAR(c.x - n.x, half, 0.01f) << "the same random part, plus half a unit right";
    EXPECT_NEAR(c.y - n.y, half, 0.01f) << "and half a unit up";
    const eng::Vec2 centre = MainCamera(bed).WorldToScreenPoint(at);
    EXPECT_LE(std::hypot(n.x - centre.x, n.y - centre.y), half + 0.01f) << "within half a unit of the spot";

    // A later normal number goes under the critical one; the critical one stays on top.
    eng::GameObject* later = Fx().Spawn_DamageText(at, "7", false);
    EXPECT_EQ(later->transform().GetSiblingIndex(), 0u);
    EXPECT_EQ(critical->transform().GetSiblingIndex(), Hud().childCount() - 1);
    EXPECT_EQ(critical->GetComponent<eng::RichLabel>()->text(), "<sprite name=\"1\"><sprite name=\"2\">");
    EXPECT_EQ(Fx().Spawn_HealText(at, "")->GetComponent<eng::RichLabel>()->text(), "") << "an empty content, an empty label";

    // Numbers float up while they show and are handed back after their second.
    bed.RunFor(0.5);
    EXPECT_GT(normal->transform().rect()->anchoredPosition.y, n.y + 30);
    bed.RunFor(0.6);
    for (eng::GameObject* text : {normal, critical, later}) {
        EXPECT_FALSE(text->activeSelf());
        EXPECT_NE(text->transform().parent(), &Hud()) << "back under its pool";
    }
}

// A number's place at every frame end: up from its start by its rise times the eased share of the
// rise's 0.85 s, from the first frame after it came, and at exactly its full rise from then on. A copy
// handed back early and out again at once shows the newer number, not where the older one would be.
TEST(FxMgrTest, ANumberRisesAlongItsEaseFrameByFrameAndStopsAtItsFullRise) {
    CombatBed bed;
    const eng::Vec3 at{2, 1, 0};
    auto place = [](const eng::GameObject* text) { return text->transform().rect()->anchoredPosition; };
    for (const bool critical : {false, true}) {
        eng::GameObject* text = Fx().Spawn_DamageText(at, "5", critical);
        ASSERT_NE(text, nullptr);
        const eng::Vec2 start = place(text);
        const float rise = critical ? FxMgr::kCriticalTextRise : FxMgr::kTextRise;
        double risen = 0;
        for (int frame = 1; frame <= 29; ++frame) {
            bed.Frame();
            risen += bed.engine().time().deltaTime();
            const auto share = static_cast<float>(std::min(risen / 0.85, 1.0));
            const eng::Vec2 now = place(text);
            EXPECT_EQ(now.x, start.x) << "frame " << frame;
            EXPECT_EQ(now.y, start.y + rise * eng::Evaluate(eng::Ease::OutCubic, share)) << "frame " << frame;
            if (frame >= 26) {
                EXPECT_EQ(now.y, start.y + rise) << "frame " << frame;
            }
        }
        bed.RunFor(0.2);
    }

    eng::GameObject* older = Fx().Spawn_DamageText(at, "5", false);
    for (int frame = 0; frame < 5; ++frame) bed.Frame();
    Fx().DespawnFx(older);
    // The pool hands out its oldest copy first: the others go out until it comes to this one.
    eng::GameObject* newer = nullptr;
    for (int spawned = 0; spawned < 30 && newer != older; ++spawned) newer = Fx().Spawn_DamageText(at + eng::Vec3{3, 0, 0}, "5", false);
    ASSERT_EQ(newer, older) << "the pool hands the same copy out again";
    const eng::Vec2 start = place(newer);
    bed.Frame();
    EXPECT_EQ(place(newer).x, start.x);
    EXPECT_GT(place(newer).y, start.y);
    EXPECT_LT(place(newer).y, start.y + FxMgr::kTextRise / 2) << "one frame into its own rise";
}

// The numbers on the overlay now, as the boxes their glyphs fill.
std::vector<eng::RectF> ShownNumbers() {
    std::vector<eng::RectF> boxes;
    eng::Transform& hud = Hud();
    for (size_t i = 0; i < hud.childCount(); ++i) {
        eng::GameObject& text = hud.GetChild(i)->gameObject();
        auto* label = text.GetComponent<eng::RichLabel>();
        if (!label || !text.activeSelf()) continue;
        const eng::Vec2 at = text.transform().rect()->anchoredPosition;
        const float w = static_cast<float>(label->runs().size()) * label->style.size * label->glyphAspect;
        boxes.push_back({at.x - w / 2, at.y - label->style.size / 2, w, label->style.size});
    }
    return boxes;
}

// The hero at his fastest hits about four times a second; taps keep him there. Every number stays
// clear of the others for its whole second, and the spread stays near the wall.
// At the fastest single hit rate, and with normal and critical numbers landing in one frame (each
// placed against the ones placed just before it, a critical one with its own larger rise).
TEST(FxMgrTest, NumbersAtTheFastestHitRateNeverCoverEachOther) {
    struct Case {
        int perFrame, framesApart, hits, criticalEvery;
    };
    for (const Case c : {Case{1, 7, 24, 4}, Case{2, 14, 24, 4}, Case{2, 10, 40, 2}}) {
        CombatBed bed;
        const eng::Vec3 at{2, 1, 0};
        const eng::Vec2 spot = MainCamera(bed).WorldToScreenPoint(at);
        int crossed = 0;
        float widest = 0;
        for (int hit = 0; hit < c.hits; ++hit) {
            ASSERT_NE(Fx().Spawn_DamageText(at, "987.6b", hit % c.criticalEvery == c.criticalEvery - 1), nullptr);
            if ((hit + 1) % c.perFrame != 0) continue;
            for (int frame = 0; frame < c.framesApart; ++frame) {
                bed.Frame();
                const std::vector<eng::RectF> boxes = ShownNumbers();
                for (size_t a = 0; a < boxes.size(); ++a) {
                    widest = std::max(widest, std::abs(boxes[a].x + boxes[a].w / 2 - spot.x));
                    for (size_t b = a + 1; b < boxes.size(); ++b) {
                        const eng::RectF& p = boxes[a];
                        const eng::RectF& q = boxes[b];
                        if (p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h) ++crossed;
                    }
                }
            }
        }
        EXPECT_EQ(crossed, 0) << c.perFrame << " a frame, every " << c.criticalEvery
                              << " critical: frames x pairs of numbers covering each other";
        EXPECT_LT(widest, 640) << c.perFrame << " a frame: numbers spread around the wall, not across the screen";
    }
}

// Bars at and beyond the edges; only a bar strictly outside the screen counts for its side, and a
// bar that went back to its pool counts for none.
TEST(FxMgrTest, AWallBeyondAScreenEdgeIsReportedOnlyStrictlyOutsideIt) {
    CombatBed bed;
    struct Case {
        float x;
        bool left, right;
    } cases[] = {{-1, true, false}, {0, false, false}, {540, false, false}, {1080, false, false}, {1081, false, true}};
    for (const Case& c : cases) {
        Skill::FakeFighter wall;  // no scene object: the bar stays where it is put
        Skill::HealthBar* bar = Fx().Spawn_Hpbar_Enemy(&wall);
        ASSERT_NE(bar, nullptr);
        eng::UiLayout::SetWorldPosition(bar->transform(), {c.x, 900, 0});
        EXPECT_EQ(Fx().HasEnemyInLeft(), c.left) << c.x;
        EXPECT_EQ(Fx().HasEnemyInRight(), c.right) << c.x;
        bar->OnEmpty();
        EXPECT_FALSE(bar->gameObject().activeSelf()) << "handed back";
        EXPECT_FALSE(Fx().HasEnemyInLeft() || Fx().HasEnemyInRight()) << "a pooled bar stands for no wall: " << c.x;
    }
    EXPECT_LE(Fx().enemyHealthBars().size(), 5u) << "the same pooled bars, listed once each";
}

TEST(FxMgrTest, WithVibrationOffAHeavyBlowNeitherVibratesNorShakes) {
    CombatBed bed;
    eng::Camera& camera = MainCamera(bed);
    const uint64_t before = bed.engine().vibrator().count();
    bed.data().setVibrate(false);
    Fx().Spawn_Shaker_NormalAttack({3, 0, 0});
    bed.Frame();
    EXPECT_EQ(bed.engine().vibrator().count(), before);
    EXPECT_EQ(camera.shakeOffset(), (eng::Vec2{0, 0}));

    bed.data().setVibrate(true);
    Fx().Spawn_Shaker_NormalAttack({3, 0, 0});
    bed.Frame();
    EXPECT_EQ(bed.engine().vibrator().count(), before + 1);
    EXPECT_NE(camera.shakeOffset(), (eng::Vec2{0, 0}));
    eng::GameObject* shaker = bed.engine().world().Find("ResPoolMgr/Pool_Fx_GiantAttackShaker");
    ASSERT_NE(shaker, nullptr);
    bed.RunFor(3.1);
    EXPECT_EQ(camera.shakeOffset(), (eng::Vec2{0, 0}));
    for (size_t i = 0; i < shaker->transform().childCount(); ++i)
        EXPECT_FALSE(shaker->transform().GetChild(i)->gameObject().activeSelf()) << "the shaker went back after 3 s";
}

TEST(FxMgrTest, AWallsBarFollowsItShowsItsHitPointsAndGoesBackOnceWhenItDies) {
    CombatBed bed;
    bed.combat().StartCombat();
    Enemy* wall = WaitForWall(bed);
    ASSERT_NE(wall, nullptr);
    Skill::HealthBar* bar = BarOf(wall);
    ASSERT_NE(bar, nullptr) << "the wall's bar is bound to it";
    int handedBack = 0;
    auto original = bar->OnEmptyHandler;
    bar->OnEmptyHandler = [&](eng::GameObject* obj) {
        ++handedBack;
        original(obj);
    };
    bed.Frame();
    const eng::Label* text = bar->gameObject().Find("Hp")->GetComponent<eng::Label>();
    EXPECT_EQ(text->text, std::to_string(static_cast<int>(std::lround(wall->CurrentHitPoint())))) << "the first wall counts in unit 0";
    const eng::Vec2 above = MainCamera(bed).WorldToScreenPoint(wall->SelfThis()->transform().position() + bar->WorldOffset);
    const eng::Vec3 shown = eng::UiLayout::WorldPosition(bar->transform());
    EXPECT_NEAR(shown.x, above.x, 0.5f);
    EXPECT_NEAR(shown.y, above.y, 0.5f);

    wall->ApplyDamage(wall->CurrentHitPoint() * 0.5f, wall->CurrentUnit());
    bed.Frame();
    EXPECT_EQ(text->text, std::to_string(static_cast<int>(std::lround(wall->CurrentHitPoint()))));
    EXPECT_NEAR(bar->fillTarget, 0.5f, 0.01f);

    wall->ApplyDamage(wall->CurrentHitPoint(), wall->CurrentUnit());
    bed.Frame();
    EXPECT_EQ(handedBack, 1);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    bed.RunFor(3);
    EXPECT_EQ(handedBack, 1) << "once, however long the wall takes to crumble";
}

// On the shipped content, as a player sees it: the bar leans 8 degrees clockwise, so the red fill's
// top edge is lower at its right end than at its left, by the tangent over the distance between.
TEST(FxMgrTest, AWallsBarIsDrawnLeaning) {
    CombatBed bed(BRINDLEWICK_CONTENT_DIR);
    bed.combat().StartCombat();
    Enemy* wall = WaitForWall(bed);
    ASSERT_NE(wall, nullptr);
    Skill::HealthBar* bar = BarOf(wall);
    ASSERT_NE(bar, nullptr);
    // Until the hero has walked the wall into view.
    eng::Vec3 shown = eng::UiLayout::WorldPosition(bar->transform());
    for (int frame = 0; frame < 30 * 10 && shown.x > 800; ++frame) {
        bed.Frame();
        shown = eng::UiLayout::WorldPosition(bar->transform());
    }
    ASSERT_LE(shown.x, 800);
    SDL_Surface* shot = DrawPicture(bed.engine(), "BRINDLEWICK_FX_SHOTS", "enemy-bar");
    ASSERT_NE(shot, nullptr);
    const int x = static_cast<int>(shown.x), y = eng::Renderer::kReferenceHeight - static_cast<int>(shown.y);
    auto fillTop = [&](int column) {
        for (int row = y - 60; row < y + 60; ++row)
            if (CountNear(shot, 0xE5, 0x48, 0x3B, 24, SDL_Rect{column, row, 1, 1}) == 1) return row;
        return -1;
    };
    const int left = fillTop(x - 100), right = fillTop(x + 100);
    SDL_FreeSurface(shot);
    ASSERT_GE(left, 0) << "the fill is drawn";
    EXPECT_NEAR(right - left, 200 * std::tan(8 * std::numbers::pi / 180), 4);
}

// Half an hour of battle: every effect, number and bar goes back, so what is out of the pools is
// what shows, and the pools and the scene stop growing once the first walls have fallen.
TEST(FxMgrTest, HalfAnHourOfBattleKeepsThePoolsAndTheSceneBounded) {
    // The shipped chapter: a thousand walls, more than half an hour breaks.
    CombatBed bed(BRINDLEWICK_CONTENT_DIR);
    bed.combat().StartCombat();
    auto liveOnHud = [] {
        size_t active = 0;
        for (size_t i = 0; i < Hud().childCount(); ++i) active += Hud().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
        return active;
    };
    size_t peakOnHud = 0;
    auto run = [&](double seconds) {
        for (const double end = bed.now() + seconds; bed.now() < end;) {
            bed.Frame();
            peakOnHud = std::max(peakOnHud, liveOnHud());
        }
    };
    run(5 * 60);
    const size_t objectsAt5 = bed.engine().world().objectCount();
    const long rssAt5 = ResidentKb();
    const mpz_class goldAt5 = bed.data().GoldValue();
    run(25 * 60);
    EXPECT_GT(bed.data().GoldValue(), goldAt5) << "walls kept falling";
    const size_t objectsAt30 = bed.engine().world().objectCount();
    const long rssAt30 = ResidentKb();
    std::printf("resident memory after 5 min %ld kB, after 30 min %ld kB; scene objects %zu and %zu; stage %d\n", rssAt5,
                rssAt30, objectsAt5, objectsAt30, bed.data().getCurStageLevel());

    EXPECT_EQ(objectsAt30, objectsAt5) << "no copy is made that is not handed back";
    // At most one wall's bar and the numbers of the last second of blows.
    EXPECT_LE(peakOnHud, 12u);
    EXPECT_LE(Fx().enemyHealthBars().size(), 5u);
    size_t bars = 0;
    for (const auto& listed : Fx().enemyHealthBars())
        if (listed && listed->activeInHierarchy()) ++bars;
    EXPECT_LE(bars, 1u) << "one wall on the line, one bar on the screen";
}

TEST(FxMgrTest, HitEffectsAndEnchantmentsGoBackToTheirPoolsWhenTheyEnd) {
    CombatBed bed;
    eng::GameObject* pool = bed.engine().world().Find("ResPoolMgr/Pool_Fx_Fist_Hit");
    Skill::FxHolder* hit = Fx().Spawn_SkillMissleHit("Fx_Fist_Hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->fxState, Skill::FX_STATE::playing);
    bed.RunFor(1.9);
    EXPECT_TRUE(hit->gameObject().activeSelf()) << "a missile's hit plays 2 s";
    bed.RunFor(1.5);
    EXPECT_FALSE(hit->gameObject().activeSelf());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(hit->transform().parent(), &pool->transform());

    Skill::SkillEnchantment* area = Fx().Spawn_SkillEnchantment("Fx_Fist_Hit");
    ASSERT_NE(area, nullptr);
    std::vector<double> waves;
    area->TriggerWaves = 3;
    area->TriggerInterval = 0.5f;
    area->Duration = 10;
    area->TriggerHandler = [&] { waves.push_back(bed.now()); };
    const double start = bed.now();
    area->OnSpawn();
    bed.RunFor(3);
    ASSERT_EQ(waves.size(), 3u);
    for (size_t i = 0; i < waves.size(); ++i) EXPECT_NEAR(waves[i] - start, 0.55 * static_cast<double>(i + 1), 0.06) << "just over the interval apart: " << i;
    EXPECT_FALSE(area->gameObject().activeSelf()) << "faded after its last wave and handed back";
    EXPECT_EQ(area->transform().parent(), &pool->transform());
}

TEST(FxMgrTest, AttackSoundsComeFromTheActionTableAndAMissingOneIsLogged) {
    eng::log::Capture capture;
    CombatBed bed;
    const FrameWork::ConfigTable* actions = FrameWork::ConfigMgr::Instance().getTable("ActionConfig");
    ASSERT_NE(actions, nullptr);
    for (const auto& [key, row] : *actions) EXPECT_TRUE(Fx().HasAttackSound(key)) << key;
    Fx().Spawn_PlayerAtkSfx("Dance");
    EXPECT_TRUE(capture.Contains("[E] animName Dance Cant Found\n"));
}

TEST(FxMgrTest, ThreeOfTheOfferedSkillsComeInRandomOrder) {
    CombatBed bed(BRINDLEWICK_CONTENT_DIR);
    const std::set<int32_t> offered = {2025, 2014, 2004, 1004, 2011, 2001};
    std::set<int32_t> seen;
    std::set<int32_t> firsts;
    for (int draw = 0; draw < 200; ++draw) {
        const std::vector<SkillInfo> three = Fx().GetRandomSkill();
        ASSERT_EQ(three.size(), 3u);
        for (const SkillInfo& s : three) {
            EXPECT_TRUE(offered.contains(s.Id)) << s.Id;
            seen.insert(s.Id);
        }
        firsts.insert(three[0].Id);
    }
    EXPECT_EQ(seen, offered);
    EXPECT_EQ(firsts, offered) << "any of them may come first";
}

TEST(FxMgrTest, AFinishingBlowLeavesAPaleGhostThatDriftsBackFadesAndGoes) {
    CombatBed bed;
    Fx().LoadResAsync_CoupDeGrace();
    bed.RunFor(0.2);
    ASSERT_TRUE(Fx().coupDeGraceLoaded());
    const eng::GameObject& hero = *bed.hero().SelfThis();
    std::vector<eng::SpriteRenderer*> parts;
    hero.GetComponentsInChildren(parts);

    eng::GameObject* ghost = Fx().Spawn_CoupDeGrace(hero, 0.5f);
    ASSERT_NE(ghost, nullptr);
    std::vector<eng::SpriteRenderer*> copies;
    ghost->GetComponentsInChildren(copies);
    ASSERT_EQ(copies.size(), parts.size()) << "every drawn part of the hero";
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(copies[i]->sprite, parts[i]->sprite);
        EXPECT_NEAR(copies[i]->transform().position().x, parts[i]->transform().position().x, 1e-4f);
        EXPECT_NEAR(copies[i]->transform().position().y, parts[i]->transform().position().y, 1e-4f);
        EXPECT_LT(copies[i]->color.a, 255) << "see-through";
    }
    eng::GameObject* sampled = Fx().Spawn_CoupDeGrace_Sampled(hero, 2.0f);
    ASSERT_NE(sampled, nullptr);
    const float heroX = hero.transform().position().x;
    EXPECT_NEAR(sampled->transform().position().x, heroX, 1e-4f) << "where the hero stands";

    bed.RunFor(1.05);
    for (eng::SpriteRenderer* copy : copies) EXPECT_EQ(copy->color.a, 0) << "faded out over a second";
    eng::Handle<eng::GameObject> first(ghost), second(sampled);
    bed.RunFor(0.6);
    EXPECT_FALSE(first) << "gone half a second after the fade";
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->transform().position().x, heroX - 1.2f, 0.01f) << "drifted back from where the hero faces";
    bed.RunFor(0.5);
    EXPECT_FALSE(second) << "the sampled ghost goes two seconds after its spawn";
}

}  // namespace
