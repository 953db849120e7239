#pragma once

#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A line (or, with wrap, a block) of text in its rectangle.
//
// Template properties: {"type": "Label", "text": "Gold", "size": 44, "color": "#FFD54A",
// "outline": 4, "outlineColor": "#5A3A00", "align": "left|center|right",
// "valign": "top|middle|bottom", "wrap": false}.
class Label : public Graphic {
public:
    std::string text;
    TextStyle style;  // its colour is unused: the graphic's colour is the text colour

    void Draw(Renderer& renderer, const GraphicDraw& at) override;
    void Load(const nlohmann::json& props) override;

    // Reads the text properties shared with the rich label.
    static void LoadStyle(const nlohmann::json& props, TextStyle& style);
};

}  // namespace eng
