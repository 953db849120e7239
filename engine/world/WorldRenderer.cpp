/*
 * Draws a world in two passes: Collect walks the active hierarchy and queues sprites and particles
 * as screen rectangles, then Draw sorts the queue and paints it from back to front. Queued items
 * point at the sprite names inside their components, so the scene must not change between the two
 * passes.
 */
#include "engine/world/WorldRenderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/PlanePose.h"
#include "engine/world/SpriteRenderer.h"

namespace eng {
namespace {

constexpr float kWidth = Renderer::kReferenceWidth;
constexpr float kHeight = Renderer::kReferenceHeight;

// World point -> drawing coordinates (top-left origin).
Vec2 ToDrawing(const Camera& camera, Vec2 world) {
    Vec2 s = camera.WorldToScreenPoint({world.x, world.y, 0});
    // Screen points count y from the bottom, drawing from the top: y = 1920 becomes 0.
    return {s.x, kHeight - s.y};
}

// Whether a rectangle, turned any way about a point inside it, can reach the screen.
bool MayShow(const RectF& r) {
    float reach = std::max(r.w, r.h);
    return r.x + reach >= 0 && r.x - reach <= kWidth && r.y + reach >= 0 && r.y - reach <= kHeight;
}

}  // namespace

void WorldRenderer::Draw(World& world, Renderer& renderer, const Camera& camera) {
    items_.clear();
    for (auto& root : world.roots()) Collect(*root, PlanePose{}, camera);
    // Lower order is painted first, then larger z, which is farther away. The sort is stable, so
    // ties keep the order of the walk, with a parent's sprites under its children's.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });
    if (camera.backgroundColor) renderer.FillRect({0, 0, kWidth, kHeight}, *camera.backgroundColor);
    for (const Item& item : items_)
        if (const std::string& file = sprites_.File(*item.sprite); !file.empty()) renderer.DrawSprite(file, item.dst, item.how);
    drawn_ = items_.size();
}

void WorldRenderer::Collect(const GameObject& go, const PlanePose& parent, const Camera& camera) {
    // An inactive object ends the walk for its whole subtree, while a disabled component below
    // only drops itself.
    if (!go.activeInHierarchy()) return;
    const Transform& t = go.transform();
    // Handing the parent's pose down composes each transform once, without climbing back to the
    // root.
    PlanePose pose = PlanePose::Child(parent, t);
    for (auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get()))
            Add(*sprite, pose, camera);
        else if (auto* emitter = dynamic_cast<const ParticleEmitter*>(c.get()))
            Add(*emitter, camera);
    }
    for (size_t i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i)->gameObject(), pose, camera);
}

void WorldRenderer::Add(const SpriteRenderer& sprite, const PlanePose& pose, const Camera& camera) {
    if (sprite.sprite.empty() || sprite.color.a == 0) return;
    // These are axis lengths and carry no sign, so mirroring has to come from the flip below.
    Vec2 scale = pose.scale();
    float ppu = camera.pixelsPerUnit();
    float w = sprite.size.x * scale.x * ppu, h = sprite.size.y * scale.y * ppu;
    // A mirrored chain and flipX cancel each other out.
    bool flip = pose.mirrored() != sprite.flipX;
    // The sprite's pivot is from its bottom-left; a mirror swaps which side it sits on.
    Vec2 pivot{flip ? 1 - sprite.pivot.x : sprite.pivot.x, 1 - sprite.pivot.y};
    Vec2 at = ToDrawing(camera, pose.position);
    SpriteDraw how;
    how.tint = sprite.color;
    // World angles run counter-clockwise with y up; the sign turns because drawing has y down.
    how.rotation = -pose.rotation();
    how.pivot = pivot;
    how.flipX = flip;
    // Places the rectangle so that its pivot falls on the object: with w = 100, pivot.x = 0.25 and
    // at.x = 500, the left edge is 475.
    Push({sprite.sortingOrder, pose.z, &sprite.sprite, {at.x - pivot.x * w, at.y - pivot.y * h, w, h}, how});
}

// Particles already live in world space, so the emitter's pose plays no part here.
void WorldRenderer::Add(const ParticleEmitter& emitter, const Camera& camera) {
    if (emitter.sprite.empty()) return;
    float ppu = camera.pixelsPerUnit();
    for (size_t i = 0; i < emitter.particleCount(); ++i) {
        const ParticleEmitter::Particle p = emitter.particle(i);
        float size = emitter.SizeOf(p) * ppu;
        Vec2 at = ToDrawing(camera, p.position);
        SpriteDraw how;
        how.tint = emitter.ColorOf(p);
        if (how.tint.a == 0) continue;
        Push({emitter.sortingOrder, p.z, &emitter.sprite, {at.x - size / 2, at.y - size / 2, size, size}, how});
    }
}

void WorldRenderer::Push(Item item) {
    if (item.dst.Empty() || !MayShow(item.dst)) return;
    items_.push_back(item);
}

}  // namespace eng
