#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

// One tile of the endless scene: a copy of the background segment and its slot along x.
struct UsSceneNode {
    eng::Handle<eng::GameObject> SceneModel;
    int32_t Index = 0;
    eng::Vec3 GridPostion;  // the tile's local position under the scene manager
    float SizeX = 0;
};
