/*
 * Holds the type-independent half of the event bus: the registry of listener chains and the access
 * to it.
 */
#include "game/core/EventMgr.h"

#include <stdexcept>
#include <string>

namespace FrameWork {

EventMgr::Registry& EventMgr::m_Delegates() {
    // Never destroyed: services torn down during static destruction may still remove their listeners.
    static auto* registry = new Registry();
    return *registry;
}

EventMgr::ChainPtr EventMgr::Find(int type) {
    const auto& registry = m_Delegates();
    const auto it = registry.find(type);
    // Returns a shared owner, so a dispatch keeps its chain alive even when a listener replaces or
    // removes the entry meanwhile.
    return it == registry.end() ? nullptr : it->second;
}

void EventMgr::Store(int type, ChainPtr chain) {
    // Erasing keeps null chains out of the registry.
    if (chain)
        m_Delegates()[type] = std::move(chain);
    else
        m_Delegates().erase(type);
}

void EventMgr::ThrowPayloadMismatch(int type) {
    throw std::invalid_argument("EventMgr: the listeners of event " + std::to_string(type) +
                                " take another payload type");
}

}  // namespace FrameWork
