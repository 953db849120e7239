#pragma once

#include <string>
#include <vector>

#include "engine/assets/SpriteFiles.h"
#include "engine/render/Renderer.h"

namespace eng {

class Camera;
class GameObject;
class ParticleEmitter;
class SpriteRenderer;
class World;
struct PlanePose;

// Draws the world through a camera: every enabled SpriteRenderer on an active object and every live
// particle, by sorting order, then farther first (larger z), then hierarchy order. Sprite files are
// relative to the content folder it is given and must stay inside its folders (used as they are
// when it has none).
class WorldRenderer {
public:
    explicit WorldRenderer(ContentRoots roots = {}) : sprites_(std::move(roots)) {}

    void Draw(World& world, Renderer& renderer, const Camera& camera);
    // Sprites and particles the last Draw handed to the renderer (after culling).
    size_t drawCount() const { return drawn_; }

private:
    struct Item {
        int order;
        float z;
        const std::string* sprite;
        RectF dst;
        SpriteDraw how;
    };

    void Collect(const GameObject& go, const PlanePose& parent, const Camera& camera);
    void Add(const SpriteRenderer& sprite, const PlanePose& pose, const Camera& camera);
    void Add(const ParticleEmitter& emitter, const Camera& camera);
    void Push(Item item);

    SpriteFiles sprites_;
    std::vector<Item> items_;
    size_t drawn_ = 0;
};

}  // namespace eng
