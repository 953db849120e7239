#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Scheduler;

// A handle on one scheduled callback. Copies share one state: disposing any copy stops them all.
// A default-made subscription is empty and reads as disposed.
class Subscription {
public:
    Subscription() = default;

    void Dispose();
    // True once the callback can never run again: disposed, a one-shot that has fired, an owner
    // that is gone, or a scheduler that is gone.
    bool disposed() const;
    // Ties the callback to owner's lifetime (a GameObject, or a component for a delayed invoke):
    // once the owner is destroyed the callback never runs again. Binding again replaces the owner.
    Subscription AddTo(const Object& owner);

private:
    friend class Scheduler;
    struct State {
        Scheduler* scheduler = nullptr;  // set while that scheduler still stores the entry
        std::weak_ptr<const void> owner;
        bool bound = false;
        bool disposed = false;
        bool live() const { return !disposed && !(bound && owner.expired()); }
    };
    explicit Subscription(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

// Main-loop timers: one-shot delays, repeating intervals and per-frame streams. The engine calls
// Tick once per frame, after every component Update; every callback runs inside Tick. Delays count
// from the game time at which they were asked for, read from the clock the scheduler was made
// with: a call made during a frame's Update counts from that frame, not from the Tick before it.
//
// - Something scheduled during a Tick runs at the earliest on the next Tick, even with delay 0.
// - A repeating timer keeps its phase: its beats sit on first due + k * interval. It fires at most
//   once per Tick; when a long frame covers several beats, the missed ones are dropped rather than
//   replayed in a burst, and it fires again on the next beat of its grid.
// - Timers due in the same Tick run in due order, then in the order they were scheduled; the
//   per-frame streams run after the timers, in the order they were added.
// - A callback that throws is logged and keeps its schedule; the rest of the Tick goes on.
class Scheduler {
public:
    using GameClock = std::function<double()>;

    explicit Scheduler(GameClock gameTime);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs fn once, at the first Tick whose time is at least the game time now + delay.
    Subscription After(double delay, std::function<void()> fn);
    // Runs fn every interval seconds, the first time after firstDelay (interval when omitted).
    Subscription Every(double interval, std::function<void()> fn);
    Subscription Every(double interval, std::function<void()> fn, double firstDelay);
    // Runs fn on every Tick.
    Subscription EveryFrame(std::function<void()> fn);

    // Runs what is due at the clock's game time.
    void Tick();

private:
    friend class Subscription;

    struct Timer {
        std::function<void()> fn;
        std::shared_ptr<Subscription::State> state;
        double anchor = 0;    // first due time
        double interval = 0;  // 0 for a one-shot
        int64_t beat = 0;     // due = anchor + beat * interval
        uint64_t seq = 0;     // scheduling order, breaks ties between equal due times
        double due() const { return anchor + static_cast<double>(beat) * interval; }
    };
    struct Due {
        double at;
        uint64_t seq;
        uint32_t slot;
        // Heap order: the earliest due time on top, then the earliest scheduled.
        static bool Later(const Due& a, const Due& b) {
            return a.at > b.at || (a.at == b.at && a.seq > b.seq);
        }
    };
    struct Stream {
        std::function<void()> fn;
        std::shared_ptr<Subscription::State> state;
    };

    Subscription AddTimer(double delay, double interval, std::function<void()> fn);
    std::shared_ptr<Subscription::State> NewState();
    void Admit(Timer timer);
    void AdmitIncoming();
    void RunTimers(double now);
    void RunStreams();
    void FreeSlot(uint32_t slot);
    void Retire(Subscription::State& state);
    void OnDisposed();
    bool Sparse() const;
    void Compact();
    void PushDue(uint32_t slot);
    void PopDue();

    std::vector<Timer> timers_;  // slots; the heap refers to them by index
    std::vector<uint32_t> freeSlots_;
    std::vector<Due> heap_;        // min-heap by (at, seq)
    std::vector<uint32_t> batch_;  // the slots due in the running Tick
    std::vector<Stream> streams_;
    // Scheduled during a Tick: admitted when it ends, so nothing new runs in the Tick that made it.
    std::vector<Timer> incomingTimers_;
    std::vector<Stream> incomingStreams_;
    GameClock gameTime_;
    uint64_t nextSeq_ = 0;
    size_t disposedStored_ = 0;  // disposed entries not yet dropped
    // Inside Tick or a compaction: new entries wait in the incoming lists, so no container a
    // running loop holds grows under it (callbacks and their destructors may schedule).
    bool busy_ = false;
};

}  // namespace eng
