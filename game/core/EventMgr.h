#pragma once

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "game/core/CoreEvent.h"

namespace FrameWork {

// The game's synchronous publish/subscribe hub. Listeners register per event id; DispatchEvent calls
// every listener of the id, in the order they were added, before it returns. The registry is one
// process-wide service that lives until the process ends.
//
// A chain is a value: add and remove store a new chain, and a dispatch walks the chain it looked up,
// so changes made by listeners take effect from the next dispatch. A listener that throws ends the
// dispatch and the exception reaches the caller.
class EventMgr {
public:
    // A listener: a handler method on a target object, or a free (or static) function. Two listeners
    // made separately from the same target and the same handler compare equal, which is how a caller
    // removes a listener it registered earlier: it builds the same listener again.
    template <class T>
    class CoreEventDelegate {
    public:
        using Event = CoreEvent<T>;

        template <class F>
            requires std::is_function_v<F> && std::is_invocable_v<F*, const Event&>
        CoreEventDelegate(F* handler) : invoke_(&CallFunction<F>) {
            Keep(handler);
        }

        template <class Obj, class C, class M>
            requires std::is_function_v<M> && std::is_base_of_v<C, Obj> &&
                     std::is_invocable_v<M C::*, C*, const Event&>
        CoreEventDelegate(Obj* target, M C::*handler)
            : target_(static_cast<C*>(target)), invoke_(&CallMethod<C, M>) {
            Keep(handler);
        }

        void operator()(const Event& e) const { invoke_(*this, e); }

        bool operator==(const CoreEventDelegate& o) const {
            return target_ == o.target_ && invoke_ == o.invoke_ &&
                   std::memcmp(handler_, o.handler_, sizeof handler_) == 0;
        }

    private:
        using Invoke = void (*)(const CoreEventDelegate&, const Event&);

        // Handlers are kept as bytes so that function and member-function pointers of any class share
        // one comparable representation; the invoker knows the real type.
        template <class H>
        void Keep(H handler) {
            static_assert(sizeof(H) <= sizeof handler_, "handler pointer larger than expected");
            std::memcpy(handler_, &handler, sizeof handler);
        }
        template <class H>
        H Handler() const {
            H handler;
            std::memcpy(&handler, handler_, sizeof handler);
            return handler;
        }
        template <class F>
        static void CallFunction(const CoreEventDelegate& d, const Event& e) {
            d.Handler<F*>()(e);
        }
        template <class C, class M>
        static void CallMethod(const CoreEventDelegate& d, const Event& e) {
            (static_cast<C*>(d.target_)->*d.Handler<M C::*>())(e);
        }

        void* target_ = nullptr;
        Invoke invoke_;
        alignas(void*) unsigned char handler_[2 * sizeof(void*)] = {};
    };

    // Appends the listener to the chain of type. Throws std::invalid_argument, leaving the chain as it
    // was, when the chain already holds listeners of another payload type.
    template <class T>
    static void AddEventListener(int type, CoreEventDelegate<T> listener) {
        const ChainPtr old = Find(type);
        auto chain = std::make_shared<Chain<T>>();
        if (old) chain->listeners = ChainOf<T>(old.get(), type).listeners;
        chain->listeners.push_back(std::move(listener));
        Store(type, std::move(chain));
    }
    template <class T, class Obj, class C, class M>
    static void AddEventListener(int type, Obj* target, M C::*handler) {
        AddEventListener<T>(type, CoreEventDelegate<T>(target, handler));
    }

    // Removes the last occurrence of an equal listener; an id whose chain becomes empty has no chain.
    template <class T>
    static void RemoveEventListener(int type, const CoreEventDelegate<T>& listener) {
        const ChainPtr found = Find(type);
        const auto* chain = dynamic_cast<const Chain<T>*>(found.get());
        if (!chain) return;
        const auto& old = chain->listeners;
        const auto last = std::find(old.rbegin(), old.rend(), listener);
        if (last == old.rend()) return;
        auto shorter = std::make_shared<Chain<T>>();
        shorter->listeners = old;
        shorter->listeners.erase(shorter->listeners.begin() + (std::distance(last, old.rend()) - 1));
        if (shorter->listeners.empty())
            Store(type, nullptr);
        else
            Store(type, std::move(shorter));
    }
    template <class T, class Obj, class C, class M>
    static void RemoveEventListener(int type, Obj* target, M C::*handler) {
        RemoveEventListener<T>(type, CoreEventDelegate<T>(target, handler));
    }

    // Delivers e to the chain of its id. An id nobody listens to, or whose listeners take another
    // payload type, drops the event without a word.
    template <class T>
    static void DispatchEvent(const CoreEvent<T>& e) {
        const ChainPtr found = Find(e.EventType());
        const auto* chain = dynamic_cast<const Chain<T>*>(found.get());
        if (!chain) return;
        for (const auto& listener : chain->listeners) listener(e);
    }

private:
    struct ChainBase {
        virtual ~ChainBase() = default;
    };
    template <class T>
    struct Chain final : ChainBase {
        std::vector<CoreEventDelegate<T>> listeners;
    };
    using ChainPtr = std::shared_ptr<const ChainBase>;
    using Registry = std::unordered_map<int, ChainPtr>;

    template <class T>
    static const Chain<T>& ChainOf(const ChainBase* chain, int type) {
        const auto* typed = dynamic_cast<const Chain<T>*>(chain);
        if (!typed) ThrowPayloadMismatch(type);
        return *typed;
    }

    static Registry& m_Delegates();
    static ChainPtr Find(int type);
    // A null chain deletes the id's entry.
    static void Store(int type, ChainPtr chain);
    [[noreturn]] static void ThrowPayloadMismatch(int type);
};

}  // namespace FrameWork
