/*
 * Runs callbacks by game time, with timers kept in slots that a heap of due times refers to by
 * index and per-frame streams kept in a plain list. Tick pops what is due, runs it, puts repeating
 * timers back, runs the streams, sweeps out dead entries if there are many, and then admits what
 * was scheduled meanwhile. Each entry shares a small state with its Subscription handles, through
 * which a disposal or a vanished owner is noticed. While busy_ is set, new entries wait in the
 * incoming lists, so references into the containers stay valid.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Frame times are sums and quotients of doubles; a timer due at 1.0 must fire on the frame whose
// time reads 0.9999999999.
constexpr double kEpsilon = 1e-9;
// Below this many disposed entries, dropping them as they come due is cheaper than a sweep.
constexpr size_t kCompactMin = 64;

bool AcceptsCallback(const std::function<void()>& fn) {
    if (fn) return true;
    log::Error("scheduler: empty callback");
    return false;
}

}  // namespace

// The flag is set before the scheduler is told, because a sweep started from there judges the
// entry by it. Later calls return early, so each disposal is counted once.
void Subscription::Dispose() {
    if (!state_ || state_->disposed) return;
    state_->disposed = true;
    if (state_->scheduler) state_->scheduler->OnDisposed();
}

bool Subscription::disposed() const { return !state_ || !state_->live(); }

// The bound flag tells an entry that never had an owner from one whose owner is gone, as the weak
// pointer reads as expired in both cases.
Subscription Subscription::AddTo(const Object& owner) {
    if (!state_) return *this;
    state_->owner = owner.lifeToken();
    state_->bound = true;
    return *this;
}

Scheduler::Scheduler(GameClock gameTime) : gameTime_(std::move(gameTime)) {}

// Handles may outlive the scheduler, so each stored state loses its pointer back and reads as
// disposed from then on.
Scheduler::~Scheduler() {
    busy_ = true;
    auto detach = [](const std::shared_ptr<Subscription::State>& s) {
        // Freed slots hold no state.
        if (!s) return;
        s->disposed = true;
        s->scheduler = nullptr;
    };
    for (auto& t : timers_) detach(t.state);
    for (auto& t : incomingTimers_) detach(t.state);
    for (auto& s : streams_) detach(s.state);
    for (auto& s : incomingStreams_) detach(s.state);
}

Subscription Scheduler::After(double delay, std::function<void()> fn) {
    return AddTimer(delay, 0, std::move(fn));
}

Subscription Scheduler::Every(double interval, std::function<void()> fn) {
    return Every(interval, std::move(fn), interval);
}

Subscription Scheduler::Every(double interval, std::function<void()> fn, double firstDelay) {
    // Written this way round, the test also catches NaN. An infinite interval would make due() NaN
    // at beat 0, which the heap cannot order.
    if (!(interval > 0) || std::isinf(interval)) {
        log::Error("scheduler: Every needs a positive, finite interval, got " + std::to_string(interval));
        return {};
    }
    return AddTimer(firstDelay, interval, std::move(fn));
}

Subscription Scheduler::EveryFrame(std::function<void()> fn) {
    if (!AcceptsCallback(fn)) return {};
    auto state = NewState();
    Stream stream{std::move(fn), state};
    if (busy_)
        incomingStreams_.push_back(std::move(stream));
    else
        streams_.push_back(std::move(stream));
    return Subscription(std::move(state));
}

Subscription Scheduler::AddTimer(double delay, double interval, std::function<void()> fn) {
    if (std::isnan(delay)) {
        log::Error("scheduler: the delay is not a number");
        return {};
    }
    if (!AcceptsCallback(fn)) return {};
    auto state = NewState();
    // A negative delay counts as 0. The sequence number is taken now rather than on admission, so
    // ties between equal due times follow the order of the calls.
    Timer timer{std::move(fn), state, gameTime_() + std::max(delay, 0.0), interval, 0, nextSeq_++};
    if (busy_)
        incomingTimers_.push_back(std::move(timer));
    else
        Admit(std::move(timer));
    return Subscription(std::move(state));
}

std::shared_ptr<Subscription::State> Scheduler::NewState() {
    auto state = std::make_shared<Subscription::State>();
    state->scheduler = this;
    return state;
}

void Scheduler::Admit(Timer timer) {
    // It may have been disposed, or lost its owner, while waiting in the incoming list; then it
    // never takes a slot.
    if (!timer.state->live()) {
        Retire(*timer.state);
        return;
    }
    uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<uint32_t>(timers_.size());
        timers_.push_back(std::move(timer));
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
        timers_[slot] = std::move(timer);
    }
    PushDue(slot);
}

void Scheduler::AdmitIncoming() {
    if (incomingTimers_.empty() && incomingStreams_.empty()) return;  // most frames
    // The lists are emptied first: destroying a dead entry's callback may dispose others and lead
    // back into this method.
    auto timers = std::move(incomingTimers_);
    auto streams = std::move(incomingStreams_);
    incomingTimers_.clear();
    incomingStreams_.clear();
    for (auto& t : timers) Admit(std::move(t));
    for (auto& s : streams) {
        if (s.state->live())
            streams_.push_back(std::move(s));
        else
            Retire(*s.state);
    }
}

void Scheduler::Tick() {
    if (busy_) {
        log::Error("scheduler: Tick called from inside a scheduler callback");
        return;
    }
    busy_ = true;
    RunTimers(gameTime_());
    RunStreams();
    if (Sparse()) Compact();
    busy_ = false;
    AdmitIncoming();
}

void Scheduler::RunTimers(double now) {
    const double limit = now + kEpsilon;
    batch_.clear();
    // All due slots are collected before any callback runs, so a repeating timer pushed back below
    // cannot fire twice in one Tick.
    while (!heap_.empty() && heap_.front().at <= limit) {
        batch_.push_back(heap_.front().slot);
        PopDue();
    }
    for (uint32_t slot : batch_) {
        Timer& t = timers_[slot];
        if (t.state->live()) Guarded("scheduler callback", t.fn);
        // The state is read again because the callback may have disposed its own timer.
        if (t.interval <= 0 || !t.state->live()) {
            FreeSlot(slot);
            continue;
        }
        ++t.beat;
        // More than one beat behind: drop the missed beats, stay on the grid.
        if (const double late = limit - t.due(); late >= 0) {
            // With interval 1, a beat due at 1 that runs at 3.5 has its next beat at 2, late by
            // 1.5; floor gives 1, plus 1 makes 2 intervals, so the new anchor is 4.
            t.anchor = t.due() + (std::floor(late / t.interval) + 1) * t.interval;
            t.beat = 0;
        }
        PushDue(slot);
    }
}

// Survivors are shifted down in place, which keeps their order. An entry disposed by a later
// stream has already been passed and stays until a sweep or the next Tick.
void Scheduler::RunStreams() {
    size_t keep = 0;
    for (size_t i = 0; i < streams_.size(); ++i) {
        Stream& s = streams_[i];
        if (s.state->live()) Guarded("scheduler callback", s.fn);
        if (!s.state->live()) {
            Retire(*s.state);
            continue;
        }
        if (keep != i) streams_[keep] = std::move(s);
        ++keep;
    }
    streams_.erase(streams_.begin() + static_cast<std::ptrdiff_t>(keep), streams_.end());
}

// The caller must already have taken the slot out of the heap, or be doing so, since the next
// Admit may reuse it.
void Scheduler::FreeSlot(uint32_t slot) {
    Timer& t = timers_[slot];
    Retire(*t.state);
    t.fn = nullptr;
    t.state.reset();
    freeSlots_.push_back(slot);
}

void Scheduler::Retire(Subscription::State& state) {
    // Only entries ended by Dispose were counted; fired one-shots and entries with a lost owner
    // were not.
    if (state.disposed) --disposedStored_;
    state.disposed = true;
    state.scheduler = nullptr;
}

void Scheduler::OnDisposed() {
    ++disposedStored_;
    if (busy_ || !Sparse()) return;
    busy_ = true;
    Compact();
    busy_ = false;
    AdmitIncoming();
}

bool Scheduler::Sparse() const {
    // 64 disposed entries out of 128 start a sweep; out of 200 they wait until there are 100.
    return disposedStored_ >= kCompactMin && disposedStored_ * 2 >= heap_.size() + streams_.size();
}

// Drops every disposed or orphaned entry at once, so timers disposed long before they are due
// do not pile up.
void Scheduler::Compact() {
    std::erase_if(heap_, [this](const Due& d) {
        if (timers_[d.slot].state->live()) return false;
        FreeSlot(d.slot);
        return true;
    });
    // Erasing from the middle breaks the heap order, so it is rebuilt.
    std::make_heap(heap_.begin(), heap_.end(), Due::Later);
    std::erase_if(streams_, [this](Stream& s) {
        if (s.state->live()) return false;
        Retire(*s.state);
        return true;
    });
}

void Scheduler::PushDue(uint32_t slot) {
    const Timer& t = timers_[slot];
    // The due time is copied into the heap, so a timer's anchor and beat must not change while its
    // entry is in there.
    heap_.push_back({t.due(), t.seq, slot});
    std::push_heap(heap_.begin(), heap_.end(), Due::Later);
}

void Scheduler::PopDue() {
    std::pop_heap(heap_.begin(), heap_.end(), Due::Later);
    heap_.pop_back();
}

}  // namespace eng
