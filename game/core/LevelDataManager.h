#pragma once

#include "engine/core/Component.h"

// Part of the start scene; it holds no level data of its own.
class LevelDataManager : public eng::Component {};
