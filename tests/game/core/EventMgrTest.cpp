/*
 * Checks the event bus: which listeners an event reaches, in what order, and what happens when
 * listeners repeat, differ in payload type, change the bus or throw. Listeners append a line to a
 * shared Calls list, so comparing that list with the expected one covers order, count and payload
 * together. The bus is static and keeps the addresses of listeners that are locals of a test, so a
 * test has to remove what it added before it returns.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"

namespace FrameWork {
namespace {

using Calls = std::vector<std::string>;
using IntListener = EventMgr::CoreEventDelegate<int>;

// The registry lives for the whole process, so each test uses an id of its own and removes what it adds.
constexpr int kDuplicates = 90001;
constexpr int kPayloadTypes = 90002;
constexpr int kChangesDuringDispatch = 90003;
constexpr int kThrowing = 90004;

// Writes its name and the payload to a list it does not own. The handlers differ in their output,
// as in "a:1" against "a other:1", so a wrong handler shows up in the comparison. calls must be
// set before an event arrives, because it is used without a null check.
struct Recorder {
    std::string name;
    Calls* calls = nullptr;
    void OnInt(const CoreEvent<int>& e) { calls->push_back(name + ":" + std::to_string(e.Data())); }
    void OnOtherInt(const CoreEvent<int>& e) { calls->push_back(name + " other:" + std::to_string(e.Data())); }
    void OnText(const CoreEvent<std::string>& e) { calls->push_back(name + ":" + e.Data()); }
};

// The handler is registered as &Base::OnInt on a Derived object. The base version writes nothing,
// so a call that missed the override would leave a gap in the list.
struct Base {
    virtual ~Base() = default;
    virtual void OnInt(const CoreEvent<int>&) {}
};
struct Derived : Base {
    Calls* calls = nullptr;
    void OnInt(const CoreEvent<int>& e) override { calls->push_back("derived:" + std::to_string(e.Data())); }
};

// A free function has no object to carry the list, so this must be pointed at a live one before an
// event reaches FreeOnInt.
Calls* g_freeCalls = nullptr;  // where the free-function listener writes
void FreeOnInt(const CoreEvent<int>& e) { g_freeCalls->push_back("free:" + std::to_string(e.Data())); }
// Takes the event by value where FreeOnInt takes a reference, so the delegate has to accept both
// forms. It serves the comparison table and is not dispatched to.
void OtherFreeOnInt(CoreEvent<int>) {}

// Removal depends on this equality: callers pass a target and handler again, and the bus has to
// find the stored delegate that matches.
TEST(CoreEventDelegateTest, ListenersAreEqualByTargetAndHandler) {
    Recorder a, b;
    Derived derived;
    struct Case {
        const char* what;
        IntListener left, right;
        bool equal;
    };
    // In the last row one side holds the object as Base* and the other as Derived*. Both must
    // compare equal, or a listener added through one pointer type could not be removed through the
    // other.
    const Case cases[] = {
        {"same object, same method", {&a, &Recorder::OnInt}, {&a, &Recorder::OnInt}, true},
        {"same object, other method", {&a, &Recorder::OnInt}, {&a, &Recorder::OnOtherInt}, false},
        {"other object, same method", {&a, &Recorder::OnInt}, {&b, &Recorder::OnInt}, false},
        {"same free function", {&FreeOnInt}, {&FreeOnInt}, true},
        {"other free function", {&FreeOnInt}, {&OtherFreeOnInt}, false},
        {"inherited handler through base and derived pointer",
         {static_cast<Base*>(&derived), &Base::OnInt}, {&derived, &Base::OnInt}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.left == c.right, c.equal) << c.what;
}

TEST(EventMgrTest, DispatchReachesEveryListenerInTheOrderAdded) {
    Calls calls;
    g_freeCalls = &calls;
    Recorder hero{"hero", &calls};
    Derived page;
    page.calls = &calls;
    const int id = ECoreEventType::EID_BattleResult;
    EventMgr::AddEventListener<int>(id, &hero, &Recorder::OnInt);
    EventMgr::AddEventListener<int>(id, &FreeOnInt);
    EventMgr::AddEventListener<int>(id, &page, &Base::OnInt);

    EventMgr::DispatchEvent(CoreEvent<int>(id, 1));
    EXPECT_EQ(calls, (Calls{"hero:1", "free:1", "derived:1"})) << "a virtual handler reaches the override";

    // The arguments repeat those of the add calls, since nothing like a handle is kept. The second
    // dispatch then has to find no listener, and must do so without an error.
    EventMgr::RemoveEventListener<int>(id, &hero, &Recorder::OnInt);
    EventMgr::RemoveEventListener<int>(id, &FreeOnInt);
    EventMgr::RemoveEventListener<int>(id, &page, &Base::OnInt);
    calls.clear();
    EventMgr::DispatchEvent(CoreEvent<int>(id, 1));
    EXPECT_TRUE(calls.empty());
}

TEST(EventMgrTest, DuplicatesAreCalledTwiceAndRemoveTakesTheLastOccurrence) {
    Calls calls;
    Recorder a{"a", &calls}, b{"b", &calls}, stranger{"stranger", &calls};
    EventMgr::AddEventListener<int>(kDuplicates, &a, &Recorder::OnInt);
    EventMgr::AddEventListener<int>(kDuplicates, &b, &Recorder::OnInt);
    EventMgr::AddEventListener<int>(kDuplicates, &a, &Recorder::OnInt);
    EventMgr::DispatchEvent(CoreEvent<int>(kDuplicates, 1));
    EXPECT_EQ(calls, (Calls{"a:1", "b:1", "a:1"}));

    calls.clear();
    // The chain is a, b, a. This call takes the third entry and leaves a, b; the two calls after
    // it match no entry and must change nothing.
    EventMgr::RemoveEventListener<int>(kDuplicates, IntListener(&a, &Recorder::OnInt));  // built afresh
    EventMgr::RemoveEventListener<int>(kDuplicates, &stranger, &Recorder::OnInt);         // never added
    EventMgr::RemoveEventListener<int>(kDuplicates, &b, &Recorder::OnOtherInt);           // other method
    EventMgr::DispatchEvent(CoreEvent<int>(kDuplicates, 2));
    EXPECT_EQ(calls, (Calls{"a:2", "b:2"})) << "removing the first occurrence would leave b, a";

    // One a and one b remain, so a single removal for each empties the chain.
    EventMgr::RemoveEventListener<int>(kDuplicates, &a, &Recorder::OnInt);
    EventMgr::RemoveEventListener<int>(kDuplicates, &b, &Recorder::OnInt);
}

TEST(EventMgrTest, AChainHoldsOnePayloadTypeUntilItsLastListenerGoes) {
    Calls calls;
    Recorder r{"r", &calls};
    EventMgr::AddEventListener<int>(kPayloadTypes, &r, &Recorder::OnInt);

    // The two mismatches are treated differently: adding a listener of another payload type
    // throws, while dispatching an event of another type passes silently.
    EXPECT_THROW(EventMgr::AddEventListener<std::string>(kPayloadTypes, &r, &Recorder::OnText), std::invalid_argument);
    EventMgr::DispatchEvent(CoreEvent<std::string>(kPayloadTypes, "dropped"));
    EventMgr::DispatchEvent(CoreEvent<int>(kPayloadTypes, 7));
    EXPECT_EQ(calls, (Calls{"r:7"})) << "the failed add leaves the chain as it was; the text event is dropped";

    EventMgr::RemoveEventListener<int>(kPayloadTypes, &r, &Recorder::OnInt);
    EXPECT_NO_THROW(EventMgr::AddEventListener<std::string>(kPayloadTypes, &r, &Recorder::OnText))
        << "removing the last listener deletes the chain, so a new one may take another type";
    EventMgr::DispatchEvent(CoreEvent<std::string>(kPayloadTypes, "hello"));
    // The mirror of the earlier drop: the chain now carries text, so the int event 8 reaches
    // nobody and adds no line.
    EventMgr::DispatchEvent(CoreEvent<int>(kPayloadTypes, 8));
    EXPECT_EQ(calls, (Calls{"r:7", "r:hello"}));
    EventMgr::RemoveEventListener<std::string>(kPayloadTypes, &r, &Recorder::OnText);
}

// Changes the bus while it is being dispatched: removes itself and a later listener, adds another.
struct Meddler {
    Calls* calls = nullptr;
    Recorder* later = nullptr;
    Recorder* newcomer = nullptr;
    // Logs before touching the bus. As it removes itself, the second dispatch does not run it
    // again and newcomer is added once.
    void OnInt(const CoreEvent<int>& e) {
        calls->push_back("meddler:" + std::to_string(e.Data()));
        EventMgr::RemoveEventListener<int>(kChangesDuringDispatch, this, &Meddler::OnInt);
        EventMgr::RemoveEventListener<int>(kChangesDuringDispatch, later, &Recorder::OnInt);
        EventMgr::AddEventListener<int>(kChangesDuringDispatch, newcomer, &Recorder::OnInt);
    }
};

TEST(EventMgrTest, ChangesMadeDuringADispatchTakeEffectFromTheNextOne) {
    Calls calls;
    Recorder later{"later", &calls}, newcomer{"newcomer", &calls};
    Meddler meddler{&calls, &later, &newcomer};
    EventMgr::AddEventListener<int>(kChangesDuringDispatch, &meddler, &Meddler::OnInt);
    EventMgr::AddEventListener<int>(kChangesDuringDispatch, &later, &Recorder::OnInt);

    // The first dispatch runs the chain as it stood at the start, meddler then later, although
    // later has been removed by the time its turn comes. The second finds newcomer alone, hence
    // "newcomer:2" and no "newcomer:1".
    EventMgr::DispatchEvent(CoreEvent<int>(kChangesDuringDispatch, 1));
    EventMgr::DispatchEvent(CoreEvent<int>(kChangesDuringDispatch, 2));
    EXPECT_EQ(calls, (Calls{"meddler:1", "later:1", "newcomer:2"}));
    EventMgr::RemoveEventListener<int>(kChangesDuringDispatch, &newcomer, &Recorder::OnInt);
}

struct Thrower {
    void OnInt(const CoreEvent<int>&) { throw std::runtime_error("listener failed"); }
};

TEST(EventMgrTest, AThrowingListenerEndsTheDispatch) {
    Calls calls;
    Recorder before{"before", &calls}, after{"after", &calls};
    Thrower thrower;
    EventMgr::AddEventListener<int>(kThrowing, &before, &Recorder::OnInt);
    EventMgr::AddEventListener<int>(kThrowing, &thrower, &Thrower::OnInt);
    EventMgr::AddEventListener<int>(kThrowing, &after, &Recorder::OnInt);

    // The exception passes through DispatchEvent to whoever dispatched, and listeners placed after
    // the thrower are skipped. The position in the chain therefore decides who still hears of the
    // event.
    EXPECT_THROW(EventMgr::DispatchEvent(CoreEvent<int>(kThrowing, 1)), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"before:1"}));

    // Removing the thrower and dispatching again shows that the aborted run lost neither of its
    // neighbours, nor their order.
    EventMgr::RemoveEventListener<int>(kThrowing, &thrower, &Thrower::OnInt);
    EventMgr::DispatchEvent(CoreEvent<int>(kThrowing, 2));
    EXPECT_EQ(calls, (Calls{"before:1", "before:2", "after:2"})) << "the chain itself is unharmed";
    EventMgr::RemoveEventListener<int>(kThrowing, &before, &Recorder::OnInt);
    EventMgr::RemoveEventListener<int>(kThrowing, &after, &Recorder::OnInt);
}

}  // namespace
}  // namespace FrameWork
