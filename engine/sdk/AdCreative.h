#pragma once

#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/RectF.h"

namespace eng {

class Renderer;

// One made-up advertiser: the texts and colours of its card, and its animated art.
class AdCreative {
public:
    std::string_view headline;    // over the art
    std::string_view tagline;     // under the headline
    std::string_view appName;     // beside the icon
    std::string_view details;     // small print under the name
    std::string_view iconText;    // letters on the icon
    std::string_view action;      // the call to action
    Color accent;                 // icon, action button and headline outline
    Color skyTop, skyBottom;      // the art's background, top to bottom
    void (*drawArt)(Renderer&, RectF art, double t);  // over the background, t seconds into the ad

    static int Count();
    // index is taken modulo Count().
    static const AdCreative& At(int index);
    // A vertical gradient as horizontal bands (the renderer fills flat shapes).
    static void Gradient(Renderer& renderer, RectF area, Color top, Color bottom);
};

}  // namespace eng
