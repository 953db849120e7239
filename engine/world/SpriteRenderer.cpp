/*
 * Fills a sprite's drawing settings from template properties, handing each field's current value
 * to the reader as its fallback.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/render/PropReader.h"

namespace eng {

void SpriteRenderer::Load(const nlohmann::json& props) {
    PropReader p(props);
    sprite = p.String("sprite", sprite);
    size = p.Vector2("size", size);
    pivot = p.Vector2("pivot", pivot);
    color = p.Colour("color", color);
    sortingOrder = p.Int("sortingOrder", sortingOrder);
    flipX = p.Bool("flipX", flipX);
}

}  // namespace eng
