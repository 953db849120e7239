// The hero's own loop on the shipped content, recorded frame by frame as a timeline: the victory
// pose at the start, the walk up to the wall, one strike at each attack's hit frame with its hit
// pause, the attack list from its second action on, the kick's own hit effect and the victory pose
// after a kill.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/world/Animator.h"
#include "game/combat/Enemy.h"
#include "game/combat/EnemyData.h"
#include "game/combat/PlayerView.h"
#include "game/combat/fsm/FSMStateID.h"
#include "game/config/GlobalData.h"
#include "tests/game/combat/CombatBed.h"

namespace {

constexpr double kFrame = 1.0 / 30;

struct Moment {
    double at;
    std::string what;
    float x;  // where the hero stood
};

// What the hero does, one line per change: "state N", "clip NAME", "strike", "pause", "resume",
// "fx NAME", "kill".
class Timeline {
public:
    explicit Timeline(CombatBed& bed) : bed_(bed) {}

    void Run(double seconds) {
        const double end = bed_.now() + seconds;
        while (bed_.now() + 1e-9 < end) {
            bed_.Frame();
            Look();
        }
    }
    void Look() {
        Player& hero = bed_.hero();
        const std::string state = hero.fsm ? hero.fsm->ToString() : "";
        if (state != state_) Add("state " + (state_ = state));
        const std::string clip = hero.view() ? hero.view()->curClipName : "";
        if (clip != clip_) Add("clip " + (clip_ = clip));
        const eng::Animator* animator = hero.view() ? hero.view()->gameObject().GetComponentInChildren<eng::Animator>() : nullptr;
        const bool paused = animator && animator->speed == 0;
        if (paused != paused_) Add((paused_ = paused) ? "pause" : "resume");
        Enemy* wall = bed_.WallOnLine();
        const float hp = wall ? wall->enemyData->HPNow : 0;
        if (wall && wall->GUID == wallGuid_ && hp < hp_) Add("strike");
        if (!wall && wallGuid_ != 0) Add("kill");
        wallGuid_ = wall ? wall->GUID : 0;
        hp_ = hp;
        std::set<const eng::GameObject*> shown;
        for (const auto& root : eng::Engine::Get().world().roots()) {
            const std::string& name = root->name();
            if (!root->activeSelf() || (name.rfind("Fx_Foot_Hit", 0) != 0 && name.rfind("Fx_Fist_Hit", 0) != 0)) continue;
            shown.insert(root.get());
            if (!fx_.count(root.get())) Add("fx " + name.substr(0, 11));
        }
        fx_ = std::move(shown);
    }

    // The moments whose text is `what`, in order.
    std::vector<double> When(const std::string& what) const {
        std::vector<double> at;
        for (const Moment& m : moments_)
            if (m.what == what) at.push_back(m.at);
        return at;
    }
    // The first moment at or after `from` whose text starts with `what`, -1 when there is none.
    double First(const std::string& what, double from) const {
        const Moment* m = Find(what, from);
        return m ? m->at : -1;
    }
    // The hero's place at that moment.
    float XAt(const std::string& what, double from) const {
        const Moment* m = Find(what, from);
        return m ? m->x : NAN;
    }
    // The texts of the moments that start with `prefix`, in order.
    std::vector<std::string> Texts(const std::string& prefix) const {
        std::vector<std::string> texts;
        for (const Moment& m : moments_)
            if (m.what.rfind(prefix, 0) == 0) texts.push_back(m.what);
        return texts;
    }
    std::string Dump() const {
        std::string text;
        for (const Moment& m : moments_) text += std::to_string(m.at) + " " + m.what + "\n";
        return text;
    }

private:
    void Add(const std::string& what) { moments_.push_back({bed_.now(), what, bed_.hero().curPos.x}); }
    const Moment* Find(const std::string& what, double from) const {
        for (const Moment& m : moments_)
            if (m.what.rfind(what, 0) == 0 && m.at >= from - 1e-9) return &m;
        return nullptr;
    }

    CombatBed& bed_;
    std::vector<Moment> moments_;
    std::string state_ = "none", clip_ = "none";
    bool paused_ = false;
    int32_t wallGuid_ = 0;
    float hp_ = 0;
    std::set<const eng::GameObject*> fx_;
};

TEST(HeroLoopTest, VictoryWalkStrikesAtTheHitFrameAndVictoryAgainAfterAKill) {
    CombatBed bed(BRINDLEWICK_CONTENT_DIR);
    Timeline line(bed);
    bed.StartBattleAt(1);
    const double start = bed.now();
    line.Look();
    line.Run(1);  // the first wall comes on the line while the hero stands in his pose
    ASSERT_NE(bed.WallOnLine(), nullptr);
    const float wallX = bed.WallOnLine()->curPos.x;
    const float reach = bed.hero().GetRadius() + bed.WallOnLine()->GetRadius();
    const float walkFrom = bed.hero().curPos.x;
    line.Run(11);
    SCOPED_TRACE(line.Dump());

    // The battle opens with two seconds of the victory pose, then the walk.
    ASSERT_EQ(line.First("state 16", start), start);
    EXPECT_EQ(line.First("clip Victory", start), start);
    const double walk = line.First("clip Walk", start);
    EXPECT_GE(walk - start, 2.0 - 1e-6);
    EXPECT_LE(walk - start, 2.0 + kFrame + 1e-6);
    // The walk is planned to stop where the two bodies touch, at the forward speed.
    const double battle = line.First("state 4", walk);
    const double walkTime = (wallX - walkFrom - reach) / GlobalData::ForwardSpeed();
    EXPECT_GE(battle - walk, walkTime - 1e-4);
    EXPECT_LE(battle - walk, walkTime + kFrame + 1e-4);
    // The last step lands in the frame before the walk's time is up: within one frame's walk of the
    // planned place, never past it, and in reach.
    const float stop = line.XAt("state 4", walk);
    EXPECT_LE(stop, wallX - reach + 1e-3f);
    EXPECT_GE(stop, wallX - reach - GlobalData::ForwardSpeed() * kFrame - 1e-3);
    EXPECT_LE(wallX - stop, bed.hero().GetAtkRange());

    // The attacks run from the list's second action on and wrap to its start.
    const std::vector<std::string> clips = line.Texts("clip ATK");
    ASSERT_GE(clips.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(clips.begin(), clips.begin() + 4),
              (std::vector<std::string>{"clip ATK02", "clip ATK03", "clip ATK01", "clip ATK02"}));

    // Each attack strikes once, at its hit frame (HitFrame x 0.033 s after it starts), then holds
    // its pose for the action's pause; the kick (ATK03) hits with the foot effect.
    struct Attack {
        const char* clip;
        double hit, pause;
        const char* fx;
    };
    const Attack attacks[] = {{"clip ATK02", 8 * 0.033, 0.060, "fx Fx_Fist_Hit"},
                              {"clip ATK03", 12 * 0.033, 0.090, "fx Fx_Foot_Hit"},
                              {"clip ATK01", 8 * 0.033, 0.060, "fx Fx_Fist_Hit"}};
    for (const Attack& a : attacks) {
        SCOPED_TRACE(a.clip);
        const double begun = line.First(a.clip, battle);
        const double next = line.First("clip", begun + kFrame / 2);
        const std::vector<double> strikes = [&] {
            std::vector<double> in;
            for (const char* what : {"strike", "kill"})
                for (double t : line.When(what))
                    if (t >= begun && t < next) in.push_back(t);
            return in;
        }();
        ASSERT_EQ(strikes.size(), 1u) << "one strike per attack";
        EXPECT_GE(strikes[0] - begun, a.hit - 1e-6);
        EXPECT_LE(strikes[0] - begun, a.hit + kFrame + 1e-6);
        EXPECT_EQ(line.First("fx", strikes[0]), strikes[0]);
        EXPECT_EQ(line.First(a.fx, strikes[0]), strikes[0]);
        EXPECT_EQ(line.First("pause", strikes[0]), strikes[0]);
        const double held = line.First("resume", strikes[0]) - strikes[0];
        EXPECT_GE(held, a.pause - kFrame - 1e-6);
        EXPECT_LE(held, a.pause + 1e-6);
    }

    // The blow that breaks the wall is followed by the victory pose 0.3 s later.
    const double kill = line.First("kill", start);
    ASSERT_GT(kill, 0) << "the first wall breaks within the run";
    const double victory = line.First("state 16", kill);
    EXPECT_GE(victory - kill, 0.3 - 1e-6);
    EXPECT_LE(victory - kill, 0.3 + kFrame + 1e-6);
    EXPECT_EQ(line.First("clip Victory", kill), victory);
}

}  // namespace
