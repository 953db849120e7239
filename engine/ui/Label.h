#pragma once

#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A line (or, with wrap, a block) of text in its rectangle.
//
// Template properties: {"type": "Label", "text": "Gold", "size": 44, "color": "#FFD54A",
// "outline": 4, "outlineColor": "#5A3A00", "align": "left|center|right",
// "valign": "top|middle|bottom", "wrap": false, "fit": false}. With fit, a line wider than its box is
// drawn smaller until it fits, so a long number never runs into the button beside it.
class Label final : public Graphic {
public:
    std::string text;
    TextStyle style;  // its colour is unused: the graphic's colour is the text colour
    bool fit = false;

    void Draw(Renderer& renderer, const GraphicDraw& at) override;
    void Load(const nlohmann::json& props) override;
    // Reads an entry's properties on its first build only.
    void LoadKept(const std::shared_ptr<const nlohmann::json>& props, std::any& kept) override;

    // Reads the text properties shared with the rich label.
    static void LoadStyle(const nlohmann::json& props, TextStyle& style);
    // The style the text is drawn in within box (as drawn): its own, shrunk to the box width for fit.
    TextStyle DrawnStyle(Renderer& renderer, RectF box, Vec2 scale) const;

private:
    struct Loaded {
        Graphic::Loaded graphic;
        std::string text;
        bool fit = false;
        TextStyle style;
    };
    Loaded Read(const nlohmann::json& props) const;
    void Apply(const Loaded& loaded);
};

}  // namespace eng
