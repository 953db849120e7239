#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"

namespace eng {

// Click and value listeners of a widget. A listener that throws is logged and the others still
// run; listeners added or removed while they run take effect from the next call.
template <class... Args>
class ListenerList {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    size_t size() const { return listeners_.size(); }

    void Invoke(const char* what, Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy) Guarded(what, [&] { e.fn(args...); });
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace eng
