#pragma once

#include "engine/core/Component.h"

// Marks the view components of the screens.
class IView : public eng::Component {};
