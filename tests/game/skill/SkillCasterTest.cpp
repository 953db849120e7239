// Combat skills on the booted combat fixture (its Skill, Buff and Missile rows are the shipped
// ones): learning, the attack's critical roll and plain hit, the passive cadences, the archer shot's
// timing, the fist of heaven, and the missiles in both modes.

#include "game/skill/SkillCaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Vibrator.h"
#include "game/skill/BuffEntity.h"
#include "game/skill/FxHolder.h"
#include "game/skill/FxMgr.h"
#include "game/skill/SkillCausalityWeapon.h"
#include "game/skill/SkillEnchantment.h"
#include "game/skill/SkillMissle.h"
#include "tests/game/combat/CombatBed.h"
#include "tests/game/skill/FakeFighter.h"

namespace Skill {
namespace {

// A fighter standing at x on the line, facing right (or left), with hit points to lose.
struct Dummy : FakeFighter, ISkillCaster {
    std::vector<SkillEntity> skills;
    std::vector<SkillEntity>& SkillEntities() override { return skills; }
    eng::GameObject* SelfThis() const override { return view; }
    IBuffable* Buffable() override { return this; }
    // The caster's token is the buffable's own, so a reference held to this fighter as a caster
    // expires together with one held to it as a buffable.
    std::weak_ptr<const void> lifeToken() const override { return IBuffable::lifeToken(); }
    // Empty because the tests drive passive skills themselves through the shared caster, with
    // receivers and a time step of their choosing.
    void UpdatePassiveSkills(float) override {}
};

SkillCaster& Caster() { return SkillCaster::Instance(); }

// Returned by value, so a test may change a field of its copy, such as TriggerProb or SkillCD, and
// the table keeps its row for the next test.
SkillInfo Row(int32_t id) { return FxMgr::Instance().GetSkillInfo(id); }

class SkillCasterTest : public ::testing::Test {
protected:
    // The level's pools arrive over the first frames.
    SkillCasterTest() {
        for (int n = 0; n < 5; ++n) bed.Frame();
    }
    // The caster is a singleton and outlives the test. This body runs before the member bed is
    // destroyed, so Dispose happens while the engine and its world still exist.
    ~SkillCasterTest() override { SkillCaster::Instance().Dispose(); }

    // The world owns the view object and the caller owns the fighter, which must stay alive while
    // missiles or skills may still refer to it. Facing is the sign of the x scale. With 1000 hit
    // points no blow here comes near killing, and the damage is read as 1000 - hp.
    std::unique_ptr<Dummy> Place(float x, bool faceLeft = false) {
        auto d = std::make_unique<Dummy>();
        d->view = bed.engine().world().CreateObject("dummy");
        d->view->transform().SetPosition({x, 0, 0});
        d->view->transform().SetLocalScale({faceLeft ? -1.0f : 1.0f, 1, 1});
        d->hp = d->maxHp = 1000;
        return d;
    }
    // Keeps the order given, which matters where two receivers are equally near. The cast picks
    // the receiver side of a Dummy, which has several bases.
    static ReceiverList List(std::initializer_list<Dummy*> dummies) {
        ReceiverList list;
        for (Dummy* d : dummies) list.emplace_back(static_cast<ISkillReceiver*>(d));
        return list;
    }
    void Cast(Dummy& caster, const ReceiverList& receivers) {
        DamageCollection c;
        c.Caster = &caster;
        c.Recievers = receivers;
        Caster().CastSkill(std::move(c));
    }
    void RunFor(double seconds) {
        // The end is fixed once, before the first frame. The small margin keeps rounding in the
        // clock from adding a frame when now() lands just short of the end.
        for (const double end = bed.now() + seconds; bed.now() < end - 1e-9;) bed.Frame();
    }
    // The active objects carrying T at the root of the scene.
    template <class T>
    std::vector<T*> Active() {
        // Looks at root objects only and skips inactive ones, so effects resting in a pool are not
        // counted, and neither is anything parented under another object.
        std::vector<T*> found;
        for (const auto& root : bed.engine().world().roots())
            if (T* c = root->GetComponent<T>(); c && root->activeInHierarchy()) found.push_back(c);
        return found;
    }

    CombatBed bed{BRINDLEWICK_STAGED_FIXTURES_DIR "/combat"};
};

// The list goes {1001}, {1001, 2004}, then {2004, 1002} as the second attack skill drops the first
// and is added at the end. The last call names 2004 again, this time as a string, and changes
// nothing.
TEST_F(SkillCasterTest, LearningKeepsOneAttackSkillOneCopyOfEachAndOneAuraAndPutsALearntBuffOnTheOwner) {
    auto hero = Place(0);
    Caster().AddSkill(*hero, 1001);
    Caster().AddSkill(*hero, 2004);
    Caster().AddSkill(*hero, 1002);
    Caster().AddSkill(*hero, "2004");
    std::vector<int32_t> ids;
    for (const SkillEntity& s : hero->skills) ids.push_back(s.ConfigInfo.Id);
    EXPECT_EQ(ids, (std::vector<int32_t>{2004, 1002})) << "the new attack skill replaced the old one";
    bed.Frame();
    auto auras = Active<FxHolder>();
    // Only holders that follow the hero count, since the scene may hold others. 2004 was added
    // twice, so a second aura would show up here.
    EXPECT_EQ(std::ranges::count_if(auras, [&](FxHolder* f) { return f->FollowTarget == hero->view; }), 1) << "one aura";

    Caster().AddSkill(*hero, 2011);  // learnt with its buff on the owner
    ASSERT_EQ(hero->buffs.size(), 1u);
    EXPECT_EQ(hero->buffs[0].ConfigInfo->Id, 20110);
}

TEST_F(SkillCasterTest, ABuffCarriesItsRowAndAMissingRowIsNamed) {
    const BuffEntity crush(10040);
    EXPECT_EQ(crush.ConfigInfo->Name, "Crushing Blow");
    EXPECT_EQ(crush.ConfigInfo->BuffSpell, "Fx_Buff_Crush");
    // Counted in ten-thousandths: 20000 is 200%, which turns an attack of 10 into 20 where later
    // tests use this buff.
    EXPECT_EQ(crush.ConfigInfo->EffectValPer, 20000);
    try {
        BuffEntity missing(99999);
        ADD_FAILURE() << "no row, no buff";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Buff has no row 99999");
    }
}

// TriggerProb is out of 10000, so the two ends take chance out of the test. With an attack of 10,
// five criticals at 200% cost 5 x 20 = 100 and five plain hits cost 5 x 10 = 50. Had the critical
// come on top of the plain hit, the first case would lose 150.
TEST_F(SkillCasterTest, ACertainCriticalReplacesEveryPlainHitAndANeverCriticalNone) {
    struct Case {
        int32_t prob;
        float lost;  // after five hits of attack 10: plain 100% each, critical 200%
    };
    for (const Case& c : {Case{10000, 100}, Case{0, 50}}) {
        auto hero = Place(0), wall = Place(1);
        hero->attack = 10;
        SkillInfo crit = Row(1004);
        crit.TriggerProb = c.prob;
        hero->skills = {SkillEntity(Row(1001)), SkillEntity(crit)};
        for (int i = 0; i < 5; ++i) Caster().DoNormalAttack(*hero, *wall);
        EXPECT_EQ(wall->hp, 1000 - c.lost) << "TriggerProb " << c.prob;
    }
    // The count belongs to the caster and not to a hero, so it runs on through both cases: ten
    // hits, 2 for the first and 1 for each of the other nine, make 11.
    EXPECT_EQ(Caster().Combo, 11) << "the first hit counts 2, then one more a hit";
}

// Shake and damage are taken from different ends of the skill list. With heavy first the camera
// shakes but the wall loses the plain 10; with heavy last it loses 20 and nothing shakes.
TEST_F(SkillCasterTest, OfTwoAttackSkillsTheFirstShakesAndTheLastHits) {
    SkillInfo heavy = Row(1001);
    heavy.Shake = 1;
    heavy.Buff1Id = 10040;  // 200%
    const SkillInfo plain = Row(1001);
    struct Case {
        std::vector<SkillInfo> skills;
        float lost;
        uint64_t shakes;
    };
    for (const Case& c : {Case{{heavy, plain}, 10, 1}, Case{{plain, heavy}, 20, 0}}) {
        auto hero = Place(0), wall = Place(1);
        hero->attack = 10;
        // Filled directly, because AddSkill would keep only one of two attack skills.
        for (const SkillInfo& s : c.skills) hero->skills.emplace_back(s);
        // The vibrator's count only grows, so each case compares it with the value before its own
        // cast.
        const uint64_t before = bed.engine().vibrator().count();
        Cast(*hero, List({hero.get(), wall.get()}));
        EXPECT_EQ(wall->hp, 1000 - c.lost);
        EXPECT_EQ(bed.engine().vibrator().count() - before, c.shakes);
    }
}

// The hero holds no attack skill, so the exact loss of 8, which is 80% of 10, also shows that no
// plain hit was added to the wave.
TEST_F(SkillCasterTest, TheWaveGoesOutWithEveryCastEvenWithoutAnAttackSkill) {
    auto hero = Place(0), wall = Place(3);
    hero->attack = 10;
    hero->skills = {SkillEntity(Row(2014))};
    Cast(*hero, List({hero.get(), wall.get()}));
    EXPECT_EQ(Active<SkillMissle>().size(), 1u);
    RunFor(1);
    EXPECT_EQ(wall->hp, 1000 - 8) << "80% of the attack, when the wave's front reaches it";
}

// The hero faces right from 0. The wall at -1 is near enough but on the wrong side, and the one at
// 25 is on the right side but too far, so each checks one condition alone.
TEST_F(SkillCasterTest, AWallBehindOrBeyondReachIsNotHitByThePlainAttack) {
    auto hero = Place(0), behind = Place(-1), far = Place(25);
    hero->attack = 10;
    hero->skills = {SkillEntity(Row(1001))};
    Cast(*hero, List({hero.get(), behind.get(), far.get()}));
    EXPECT_EQ(behind->hp, 1000);
    EXPECT_EQ(far->hp, 1000);
    Cast(*hero, {});  // nothing to hit: logged, no harm
}

TEST_F(SkillCasterTest, TheArcherShotWaitsForTheMarkerThenFallsFromAboveOntoTheNearestFoe) {
    auto hero = Place(0), near = Place(-3), far = Place(6);
    hero->attack = 10;
    Caster().AddSkill(*hero, 1030);
    // Missile 200: a marker for 1 s, a fall of 0.4 s at 20 units a second.
    const double cast = bed.now();
    // The farther foe comes first in the list, so choosing by order instead of by distance would
    // put the arrow over 6 and not over -3.
    Cast(*hero, List({hero.get(), far.get(), near.get()}));
    ASSERT_EQ(Active<SkillMissle>().size(), 0u);
    SkillMissle* arrow = nullptr;
    // The arrow is looked for after every frame, since its starting height must be read before it
    // has fallen. The two-second bound makes a missing arrow fail the check below instead of
    // looping forever.
    while (!arrow && bed.now() < cast + 2) {
        bed.Frame();
        if (auto live = Active<SkillMissle>(); !live.empty()) arrow = live.front();
    }
    ASSERT_NE(arrow, nullptr);
    // The fall ends when the marker does, so it begins at 1 - 0.4 = 0.6 s. The tolerance leaves
    // room for the arrow being noticed only at the end of a frame.
    EXPECT_NEAR(bed.now() - cast, 0.6, 0.05);
    const eng::Vec3 start = arrow->transform().position();
    EXPECT_NEAR(start.x, -3, 0.01) << "over the nearest, behind the hero too";
    EXPECT_NEAR(start.y, 0.4f * 20, 1e-4) << "0.4 x FlySpeed above the marker";
    RunFor(0.6);
    EXPECT_EQ(near->hp, 1000 - 15) << "150% of the attack";
    EXPECT_EQ(far->hp, 1000);

    // Without receivers nothing is marked and nothing falls.
    Cast(*hero, {});
    RunFor(1.2);
    EXPECT_EQ(near->hp, 985);
}

TEST_F(SkillCasterTest, PassiveCadences) {
    auto hero = Place(0), wall = Place(2), out = Place(30);
    hero->attack = 10;
    // An acid cloud without a cool-down of its own fires about every 0.25 s, from the second update.
    SkillInfo acid = Row(2004);
    acid.SkillCD = 0;
    hero->skills = {SkillEntity(acid)};
    // A quarter of a second is 7.5 steps of 1/30 s, so a cloud comes at every eighth update: 2,
    // 10, 18 and so on to 90. That makes (90 - 2) / 8 + 1 = 12 within 91 updates, and each cloud
    // adds one to the buff's Heap.
    for (int n = 0; n < 91; ++n) Caster().UpdatePassiveSkills(*hero, List({hero.get(), wall.get()}), 1.0f / 30);
    ASSERT_EQ(wall->buffs.size(), 1u);
    EXPECT_EQ(wall->buffs[0].Heap, 12) << "3 s at one cloud each 8 updates";

    // The fist of heaven with nobody in reach stays due and looks again next frame.
    hero->skills = {SkillEntity(Row(2025))};
    for (int n = 0; n < 3; ++n) Caster().UpdatePassiveSkills(*hero, List({hero.get(), out.get()}), 1.0f / 30);
    // The clock started at 0 and ran on below it for three updates. A cool-down begun without a
    // strike would have put it near 6 instead.
    EXPECT_FLOAT_EQ(hero->skills[0].ColdDown(), -3.0f / 30);
    Caster().UpdatePassiveSkills(*hero, List({hero.get(), wall.get()}), 1.0f / 30);
    // The cool-down is set to 6 and not added to what was left, and the same update's step is then
    // taken off. Adding it to the overdue time would give a value about 0.1 lower.
    EXPECT_NEAR(hero->skills[0].ColdDown(), 6 - 1.0f / 30, 1e-4) << "it struck, and its cool-down began";
}

// A pooled effect must get its clock back when it is spawned. Left at 0.1 s, the fist would end
// before its later waves and the Heap would stay below 3.
TEST_F(SkillCasterTest, AReusedFistOfHeavenRunsAllItsWaves) {
    // A fist handed back with little time left on its clock, as an earlier use may leave it.
    SkillEnchantment* used = FxMgr::Instance().Spawn_SkillEnchantment("Fx_Skill_HeavenFist");
    ASSERT_NE(used, nullptr);
    used->Duration = 0.1f;
    FxMgr::Instance().DespawnFx(&used->gameObject());

    auto hero = Place(0), wall = Place(2);
    hero->attack = 10;
    hero->skills = {SkillEntity(Row(2025))};
    // Two updates give the skill time to come due: the cloud in PassiveCadences fires only from
    // the second one.
    Caster().UpdatePassiveSkills(*hero, List({hero.get(), wall.get()}), 1.0f / 30);
    Caster().UpdatePassiveSkills(*hero, List({hero.get(), wall.get()}), 1.0f / 30);
    RunFor(1.5);
    ASSERT_EQ(wall->buffs.size(), 1u);
    EXPECT_EQ(wall->buffs[0].Heap, 3) << "three waves";
}

class SkillMissleTest : public SkillCasterTest {
protected:
    // Builds a bare missile with its settings filled in by hand, outside the pool. Whole speeds
    // only, since the value is cut to an integer. For hits, 0 means no limit. The handler records
    // who was hit and when and takes no hit points, so these tests read hits_ and not hp.
    SkillMissle* Missile(float speed, int32_t lifeMs, int32_t hits) {
        eng::GameObject* obj = bed.engine().world().CreateObject("missile");
        auto* m = obj->AddComponent<SkillMissle>();
        m->ConfigInfo.FlySpeed = static_cast<int32_t>(speed);
        m->ConfigInfo.LifeTime = lifeMs;
        m->ConfigInfo.Time = hits;
        m->OnHitHandler = [this](ISkillCaster*, ISkillReceiver* r) { hits_.push_back({r, bed.now()}); };
        return m;
    }
    struct Hit {
        ISkillReceiver* who;
        double at;
    };
    std::vector<Hit> hits_;
};

// The two dummies at 3 are separated in the list by one at 4, so the result shows sorting by
// distance with list order kept between equals. The missile's own Time is 0, so the limit of 2
// passed to Init is what stops it.
TEST_F(SkillMissleTest, ScheduledHitsComeOnTimeInFrontOnlyAndNoMoreThanAllowed) {
    auto hero = Place(0), behind = Place(-1);
    std::vector<std::unique_ptr<Dummy>> ahead;
    for (float x : {3.0f, 4.0f, 3.0f, 5.0f, 6.0f}) ahead.push_back(Place(x));
    ReceiverList all = List({hero.get(), behind.get()});
    for (auto& d : ahead) all.emplace_back(static_cast<ISkillReceiver*>(d.get()));
    SkillMissle* m = Missile(5, 2000, 0);
    const double start = bed.now();
    m->Init(hero.get(), all, true, 2);
    RunFor(2);
    ASSERT_EQ(hits_.size(), 2u);
    EXPECT_EQ(hits_[0].who, ahead[0].get()) << "ties go by array order";
    EXPECT_EQ(hits_[1].who, ahead[2].get());
    // A little before the front arrives (3 / 5 - 0.1 s), on the first update after that time.
    EXPECT_GT(hits_[0].at - start, 0.5);
    EXPECT_LT(hits_[0].at - start, 0.5 + 2.5 / 30);
}

// Half a second at speed 3 is 1.5 units of world distance, so x goes from 1 to 2.5 and y from 1 to
// -0.5. Moving in local units under the parent scaled by 2 would cover 3 units and end at x = 4.
TEST_F(SkillMissleTest, AMissileFliesItsSpeedInTheWorldAtTheRootAndUnderAMovedScaledParent) {
    eng::GameObject* holder = bed.engine().world().CreateObject("holder");
    holder->transform().SetPosition({10, 4, 0});
    holder->transform().SetLocalScale({2, 2, 1});
    for (eng::GameObject* parent : {static_cast<eng::GameObject*>(nullptr), holder}) {
        SkillMissle* m = Missile(3, 1000, 0);
        if (parent) m->transform().SetParent(&parent->transform(), false);
        m->transform().SetPosition({1, 1, 0});
        // Set by hand because Init, which would start the missile, is not called here.
        m->Speed = 3;
        m->MissleStyle = SkillMissle::MISSLE_STYLE::shock_wave;
        m->UpdateMove(0.5f);
        EXPECT_FLOAT_EQ(m->transform().position().x, 2.5f) << (parent ? "under a parent" : "at the root");
        m->MissleStyle = SkillMissle::MISSLE_STYLE::from_above;
        m->UpdateMove(0.5f);
        EXPECT_FLOAT_EQ(m->transform().position().y, -0.5f) << (parent ? "under a parent" : "at the root");
    }
}

// Init's limit is 99 in both cases, so it is the configured Time that ends the second missile
// after one hit, while Time 0 lets the first reach all three.
TEST_F(SkillMissleTest, AProximityMissileHitsOnePerFrameAndStopsWhenItsHitsRunOut) {
    auto hero = Place(0), a = Place(0.5f), b = Place(0.7f), c = Place(1.5f);
    struct Case {
        int32_t hits;
        size_t hit;
    };
    for (const Case& k : {Case{0, 3}, Case{1, 1}}) {
        hits_.clear();
        SkillMissle* m = Missile(3, 1000, k.hits);
        m->Init(hero.get(), List({a.get(), b.get(), c.get()}), false, 99);
        // Longer than the one second of life, so the missile without a hit limit has also stopped
        // by the time its state is read.
        RunFor(1.2);
        ASSERT_EQ(hits_.size(), k.hit) << "Time " << k.hits;
        EXPECT_NE(m->state, SkillMissle::MISSLE_STATE::playing);
        // The one-hit case has no second entry to compare.
        if (k.hit == 3) {
            EXPECT_GT(hits_[1].at, hits_[0].at) << "the two within reach at once: one hit a frame";
        }
    }
}

// The same missile is started twice. At x = 20 its own reach cannot touch the wall, so any hit in
// the second run could only come from the weapon of the first.
TEST_F(SkillMissleTest, AProximityStartKeepsNoWeaponFromAnEarlierScheduledUse) {
    auto hero = Place(0), wall = Place(3);
    SkillMissle* m = Missile(5, 2000, 0);
    m->Init(hero.get(), List({hero.get(), wall.get()}), true, 2);
    m->DeSpwan();
    m->transform().SetPosition({20, 0, 0});  // far from everyone
    m->Init(hero.get(), List({hero.get(), wall.get()}), false, 99);
    EXPECT_EQ(m->causalityWeapon, nullptr);
    RunFor(1);
    EXPECT_TRUE(hits_.empty()) << "the earlier schedule would have hit the wall at 0.5 s";
}

// The weapon empties itself when its last hit is done, so Caster and Receivers must be set again
// before each Reset, which builds the schedule from them. OnClearHandler is set once and has to
// survive that clearing, or the second round would count nothing.
TEST_F(SkillCasterTest, ASpentWeaponSetUpAgainHitsAgainAndLetsGoAgain) {
    auto hero = Place(0), wall = Place(1);
    SkillCausalityWeapon weapon(10);
    int hits = 0;
    weapon.OnClearHandler = [&hits](ISkillCaster*, ISkillReceiver*) { ++hits; };
    for (int round = 1; round <= 2; ++round) {
        weapon.Caster = hero.get();
        weapon.Receivers = List({wall.get()});
        weapon.Reset();
        for (int n = 0; n < 10; ++n) weapon.Update(1.0f / 30);
        EXPECT_EQ(hits, round);
        EXPECT_TRUE(weapon.keyValuePairs().empty()) << "round " << round << ": a spent weapon keeps no schedule";
        EXPECT_TRUE(weapon.Receivers.empty()) << "round " << round;
        EXPECT_FALSE(weapon.Caster) << "round " << round;
    }
}

}  // namespace
}  // namespace Skill

namespace Skill {
namespace {

// The first blow the hero lands on the combat fixture's second wall (20 hit points, counted in
// thousands), holding the skill of that row as changed.
float FirstBlow(int32_t row = 0, std::function<void(SkillInfo&)> change = {}) {
    CombatBed bed;
    bed.StartBattleAt(2);
    if (row != 0) {
        SkillInfo skill = FxMgr::Instance().GetSkillInfo(row);
        change(skill);
        bed.hero().SkillEntities().emplace_back(skill);
    }
    for (int frame = 0; frame < 30 * 20; ++frame) {
        bed.Frame();
        Enemy* wall = bed.WallOnLine();
        if (wall && wall->enemyData->HPNow < wall->enemyData->HPMax) return wall->enemyData->HPMax - wall->enemyData->HPNow;
    }
    return 0;
}

TEST(HeroSkillsTest, HisOwnStrikeStaysUnderACriticalChanceAndGivesWayToAnAttackSkill) {
    const float own = FirstBlow();
    // Needed before the comparisons: with no blow at all, 0 would equal both 3 x 0 and 2 x 0 and
    // the test would pass.
    ASSERT_GT(own, 0);
    // A critical every hit: 200% on top of his strike.
    EXPECT_NEAR(FirstBlow(1004, [](SkillInfo& s) { s.TriggerProb = 10000; }), 3 * own, own * 1e-3);
    // An attack skill of 200%, in place of his strike.
    EXPECT_NEAR(FirstBlow(1001, [](SkillInfo& s) { s.Buff1Id = 10040; }), 2 * own, own * 1e-3);
}

}  // namespace
}  // namespace Skill
