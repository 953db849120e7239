/*
 * Checks the combat state machine by recording which hooks it calls on its states, and in what
 * order. Probe states write their calls into a journal held by the context they share with the
 * machine, and answer from flags set by the test. The fixture registers two probes, idle and hurt;
 * the tests then change, update, remove or dispose states and compare the journal with the
 * expected sequence. Taking the journal also empties it, so a comparison covers just the calls
 * made since the last take.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/combat/fsm/FSMState.h"
#include "game/combat/fsm/FSMStateAttackID.h"
#include "game/combat/fsm/FSMStateID.h"
#include "game/combat/fsm/FSMSystem.h"
#include "game/combat/fsm/LevelFSMStateID.h"

namespace {

using Steps = std::vector<std::string>;

struct Context {
    Steps journal;
};

// Writes every hook it receives into the context's journal as "<name>.<hook>" and answers as told.
class Probe : public FSMState<Context> {
public:
    Probe(FSMSystem<Context>& owner, std::string label) : FSMState<Context>(owner), name(std::move(label)) {}

    // The answers of CanInterrupt, TryChange, OnExit and OnEnter, in that order. They start as
    // true, so a change goes through unless a test turns one off.
    bool interruptible = true, enterable = true, exitable = true, entered = true;
    std::function<void()> onEnter;  // runs inside OnEnter
    Context* given = nullptr;
    // A copy of timeElapse made on entry, which proves the deadline was already set when OnEnter
    // ran.
    float timeAtEnter = 0;

    void SetContext(Context* context) override { given = context; }
    bool CanInterrupt(int32_t target) override { return Note("CanInterrupt(" + std::to_string(target) + ")", interruptible); }
    bool TryChange() override { return Note("TryChange", enterable); }
    // The probe keeps IsRunning itself: set here even when entered is false, and cleared by an
    // exit that succeeds.
    bool OnEnter() override {
        IsRunning = true;
        timeAtEnter = timeElapse;
        Note("OnEnter", true);
        // Runs after the note, so a change made in here is journalled behind this state's own
        // OnEnter.
        if (onEnter) onEnter();
        return entered;
    }
    bool OnExit() override {
        // A refused exit keeps the flag, because the state goes on running.
        if (exitable) IsRunning = false;
        return Note("OnExit", exitable);
    }
    void OnUpdate() override { Note("OnUpdate", true); }
    void Dispose() override { Note("Dispose", true); }

private:
    // Logs and answers in one step. The journal is reached through the machine's context, so a
    // hook called once that is null leaves no trace.
    bool Note(const std::string& hook, bool answer) {
        if (fsm->context) fsm->context->journal.push_back(name + "." + hook);
        return answer;
    }
    std::string name;
};

class FSMSystemTest : public ::testing::Test {
protected:
    FSMSystemTest() : engine(eng::Engine::Options{}), fsm(&context) {
        idle = Add(FSMStateID::FSMStateIdle, "idle");
        hurt = Add(FSMStateID::FSMStateHurt, "hurt");
    }
    // The machine takes ownership of the probe; the returned pointer is only borrowed, for setting
    // flags and comparing.
    Probe* Add(int32_t id, const std::string& name) {
        auto state = std::make_unique<Probe>(fsm, name);
        Probe* raw = state.get();
        EXPECT_TRUE(fsm.AddState(id, std::move(state)));
        return raw;
    }
    Steps Take() { return std::exchange(context.journal, {}); }

    // The order matters: the machine is destroyed first, then the context it points to, and the
    // engine last.
    eng::Engine engine;
    Context context;
    FSMSystem<Context> fsm;
    Probe* idle;
    Probe* hurt;
};

TEST(FSMStateIds, FighterAndLevelIdsAreDistinctPowersOfTwo) {
    const int32_t fighter[] = {FSMStateID::FSMStateRun,    FSMStateID::FSMStateIdle,          FSMStateID::FSMStateBattle,
                               FSMStateID::FSMStateHurt,   FSMStateID::FSMStateBorn,          FSMStateID::FSMStateDead,
                               FSMStateID::FSMStateAutoFindTarget, FSMStateID::FSMStateForward, FSMStateID::FSMStateBackward};
    const int32_t level[] = {LevelFSMStateID::FSMStateLevelPrepare, LevelFSMStateID::FSMStateLevelInit,
                             LevelFSMStateID::FSMStateLevelWave, LevelFSMStateID::FSMStateLevelResult,
                             LevelFSMStateID::FSMStateLevelIdle};
    const int32_t attack[] = {FSMStateAttackID::FSMStateAttackIdle, FSMStateAttackID::FSMStateAttackPrepare,
                              FSMStateAttackID::FSMStateAttackFighting, FSMStateAttackID::FSMStateAttackDamage};
    // The exchange hands back the current bit and stores its double, so fighter ids run 1, 2, 4 up
    // to 256 and level ids carry on from 512 to 8192. A reordered or shared id breaks the chain.
    int32_t bit = 1;
    for (int32_t id : fighter) EXPECT_EQ(id, std::exchange(bit, bit * 2));
    for (int32_t id : level) EXPECT_EQ(id, std::exchange(bit, bit * 2));
    // Attack ids have a negative series of their own: -1, -2, -4, -8.
    bit = -1;
    for (int32_t id : attack) EXPECT_EQ(id, std::exchange(bit, bit * 2));
}

TEST_F(FSMSystemTest, AddingRegistersWithoutEnteringAndRefusesATakenId) {
    EXPECT_EQ(idle->Index, FSMStateID::FSMStateIdle);
    EXPECT_EQ(idle->given, &context);
    EXPECT_EQ(idle->fsm, &fsm);
    EXPECT_EQ(idle->timeElapse, -1);
    EXPECT_EQ(fsm.curState, nullptr);
    // SetContext is the one hook the probe does not journal, so an empty journal means adding
    // called none of the others.
    EXPECT_EQ(Take(), Steps{});

    EXPECT_FALSE(fsm.AddState(FSMStateID::FSMStateIdle, std::make_unique<Probe>(fsm, "second")));
    // A null state is refused as well, and the id stays free.
    EXPECT_FALSE(fsm.AddState(FSMStateID::FSMStateRun, nullptr));
    EXPECT_EQ(fsm.GetState(FSMStateID::FSMStateIdle), idle);
    EXPECT_EQ(fsm.GetState(FSMStateID::FSMStateRun), nullptr);
}

TEST_F(FSMSystemTest, AChangeAsksLeavesAndEntersInOrder) {
    EXPECT_TRUE(fsm.TryChange()) << "nothing runs";
    EXPECT_EQ(fsm.ToString(), "");
    EXPECT_TRUE(fsm.ChangeState(FSMStateID::FSMStateIdle));
    // With no state running there is nobody to interrupt or exit, so just the target is asked and
    // entered.
    EXPECT_EQ(Take(), (Steps{"idle.TryChange", "idle.OnEnter"}));
    EXPECT_TRUE(fsm.ChangeState(FSMStateID::FSMStateHurt));
    // Both questions come before the exit, so a refusal leaves the running state untouched. The 8
    // is the id of the target, hurt.
    EXPECT_EQ(Take(), (Steps{"idle.CanInterrupt(8)", "hurt.TryChange", "idle.OnExit", "hurt.OnEnter"}));
    EXPECT_EQ(fsm.curState, hurt);
    EXPECT_EQ(fsm.preState, idle);
    EXPECT_EQ(fsm.ToString(), "8");
    EXPECT_FALSE(idle->IsRunning);
    EXPECT_TRUE(hurt->IsRunning);

    fsm.OnUpdate();
    // The machine's own TryChange passes the question on to the running state.
    EXPECT_TRUE(fsm.TryChange());
    EXPECT_EQ(Take(), (Steps{"hurt.OnUpdate", "hurt.TryChange"}));

    // Changing to the running state runs its exit and entry again.
    EXPECT_TRUE(fsm.ChangeState(FSMStateID::FSMStateHurt));
    EXPECT_EQ(Take(), (Steps{"hurt.CanInterrupt(8)", "hurt.TryChange", "hurt.OnExit", "hurt.OnEnter"}));
    EXPECT_EQ(fsm.preState, hurt);
}

TEST_F(FSMSystemTest, RefusalsAndWhatForcingSkips) {
    ASSERT_TRUE(fsm.ChangeState(FSMStateID::FSMStateIdle));
    Take();
    struct Case {
        const char* what;
        bool interruptible, enterable, exitable, force, changed;
    };
    // The rows come in pairs, without and with force. Force overrules CanInterrupt and TryChange,
    // but a failed OnExit stops the change either way.
    const Case cases[] = {
        {"running state will not be interrupted", false, true, true, false, false},
        {"... unless forced", false, true, true, true, true},
        {"target will not be entered", true, false, true, false, false},
        {"... unless forced", true, false, true, true, true},
        {"running state will not exit", true, true, false, false, false},
        {"... not even when forced", true, true, false, true, false},
    };
    for (const Case& c : cases) {
        idle->interruptible = c.interruptible;
        idle->exitable = c.exitable;
        hurt->enterable = c.enterable;
        EXPECT_EQ(fsm.ChangeState(FSMStateID::FSMStateHurt, c.force), c.changed) << c.what;
        EXPECT_EQ(fsm.curState, c.changed ? hurt : idle) << c.what;
        // Goes back to idle so that the next case starts from the same state. Hurt's own interrupt
        // and exit flags are never turned off here.
        if (c.changed) fsm.ChangeState(FSMStateID::FSMStateIdle, true);
    }

    // The last case left idle unable to exit. With that undone, the refusals below can only come
    // from the missing registration.
    idle->exitable = true;
    EXPECT_FALSE(fsm.ChangeState(FSMStateID::FSMStateDead)) << "not registered";
    EXPECT_FALSE(fsm.ChangeState(FSMStateID::FSMStateDead, true));
    EXPECT_EQ(fsm.curState, idle);
}

TEST_F(FSMSystemTest, AFailedEntryStillChangesTheState) {
    // The result of OnEnter becomes the result of ChangeState, but the switch is not rolled back:
    // a false return does not mean the old state still runs.
    hurt->entered = false;
    EXPECT_FALSE(fsm.ChangeState(FSMStateID::FSMStateHurt));
    EXPECT_EQ(fsm.curState, hurt);
}

TEST_F(FSMSystemTest, AnElapseTimeSetsTheTargetsDeadlineBeforeItEnters) {
    // Moves the clock away from zero, so that a deadline of now + 0.5 can be told from a bare 0.5.
    for (int i = 0; i < 30; ++i) engine.StepFixed();
    const auto now = static_cast<float>(engine.time().time());
    ASSERT_TRUE(fsm.ChangeState(FSMStateID::FSMStateHurt, false, 0.5f));
    EXPECT_FLOAT_EQ(hurt->timeAtEnter, now + 0.5f);

    // An arbitrary mark: an elapse time of 0 must leave it alone, even though the state exits and
    // enters again.
    hurt->timeElapse = 42;
    ASSERT_TRUE(fsm.ChangeState(FSMStateID::FSMStateHurt, false, 0));
    EXPECT_EQ(hurt->timeAtEnter, 42) << "no elapse time: the deadline stays as it was";
}

TEST_F(FSMSystemTest, AStateMayChangeItsMachineFromInsideItsEntry) {
    // The inner change runs to its end while idle's OnEnter is still on the stack, so the code
    // after it sees hurt as the current state.
    idle->onEnter = [this] {
        fsm.ChangeState(FSMStateID::FSMStateHurt);
        context.journal.push_back(fsm.curState == idle ? "idle still runs" : "idle goes on after leaving");
    };
    // The outer call reports idle's entry as a success although hurt is running by then.
    EXPECT_TRUE(fsm.ChangeState(FSMStateID::FSMStateIdle));
    EXPECT_EQ(Take(), (Steps{"idle.TryChange", "idle.OnEnter", "idle.CanInterrupt(8)", "hurt.TryChange", "idle.OnExit",
                             "hurt.OnEnter", "idle goes on after leaving"}));
    // The outer change must not store its target after OnEnter returns, or it would overwrite hurt
    // with idle.
    EXPECT_EQ(fsm.curState, hurt);
    EXPECT_EQ(fsm.preState, idle);
}

TEST_F(FSMSystemTest, RemovingTheRunningStateLeavesNoStateRunning) {
    ASSERT_TRUE(fsm.ChangeState(FSMStateID::FSMStateIdle));
    ASSERT_TRUE(fsm.ChangeState(FSMStateID::FSMStateHurt));
    Take();
    fsm.RemoveState(FSMStateID::FSMStateDead);
    EXPECT_EQ(Take(), Steps{}) << "not registered: nothing happens";
    fsm.RemoveState(FSMStateID::FSMStateHurt);
    // The removed state gets Dispose but no OnExit, and the previous state is not resumed in its
    // place.
    EXPECT_EQ(Take(), Steps{"hurt.Dispose"});
    EXPECT_EQ(fsm.GetState(FSMStateID::FSMStateHurt), nullptr);
    EXPECT_EQ(fsm.curState, nullptr);
    EXPECT_EQ(fsm.preState, idle);
    // Without a running state an update reaches no hook, so the journal below holds only idle's
    // Dispose.
    fsm.OnUpdate();
    // Removing the state that preState points to must also clear that pointer.
    fsm.RemoveState(FSMStateID::FSMStateIdle);
    EXPECT_EQ(fsm.preState, nullptr);
    EXPECT_EQ(Take(), Steps{"idle.Dispose"});
}

TEST_F(FSMSystemTest, DisposeEndsTheMachineWithoutLeavingTheRunningState) {
    ASSERT_TRUE(fsm.ChangeState(FSMStateID::FSMStateIdle));
    Take();
    // The journal is reached through the context, which Dispose clears last.
    fsm.Dispose();
    EXPECT_EQ(Take(), (Steps{"idle.Dispose", "hurt.Dispose"}));
    EXPECT_EQ(fsm.context, nullptr);
    EXPECT_EQ(fsm.curState, nullptr);
    EXPECT_EQ(fsm.GetState(FSMStateID::FSMStateIdle), nullptr);
    EXPECT_EQ(fsm.ToString(), "");
    // A disposed machine still takes calls: an update does nothing and a change is refused.
    fsm.OnUpdate();
    EXPECT_FALSE(fsm.ChangeState(FSMStateID::FSMStateIdle));
}

}  // namespace
