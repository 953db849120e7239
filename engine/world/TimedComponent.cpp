/*
 * Warns on waking when no time source is set, so SetTime has to come before Awake.
 */
#include "engine/world/TimedComponent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

namespace eng {

void TimedComponent::Awake() {
    if (time_) return;
    log::Warning(std::string(typeName()) + " on '" + gameObject().name() + "' has no time source and will not advance");
}

}  // namespace eng
