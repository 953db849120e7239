#pragma once

#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace Skill {

// One frozen copy of a shape for a trail: what was drawn (a sprite file), its tint, where it stood,
// and how it fades.
struct AfterImage {
    std::string _Mesh;
    eng::Color _Material;
    eng::Mat4 _Matrix;
    float _Alpha = 1;
    float _StartTime = 0;
    float _Duration = 0;

    AfterImage(std::string mesh, eng::Color material, const eng::Mat4& matrix, float alpha, float startTime, float duration)
        : _Mesh(std::move(mesh)),
          _Material(material),
          _Matrix(matrix),
          _Alpha(alpha),
          _StartTime(startTime),
          _Duration(duration) {}
};

}  // namespace Skill
