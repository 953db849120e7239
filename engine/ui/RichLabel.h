#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/StringHash.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace eng {

struct UiContext;

// One line of text pieces and inline sprite glyphs: `<sprite name="7">` draws the glyph file
// <spriteAsset>/7.svg (or .png when there is no .svg), as tall as the font size and glyphAspect
// times as wide. Damage numbers and bar texts are runs of digit glyphs. A tag that cannot be read
// is drawn as the text it is.
//
// Template properties: {"type": "RichLabel", "text": "<sprite name=\"1\">", "spriteAsset":
// "sprites/digits", "glyphAspect": 0.7, "size": 44, "color": "#FFFFFF", "align": "center",
// "valign": "middle", "outline": 4, "outlineColor": "#000000"}.
class RichLabel : public Graphic {
public:
    struct Run {
        bool glyph = false;
        std::string text;  // the text piece, or the glyph's name
        bool operator==(const Run&) const = default;
    };

    TextStyle style;
    float glyphAspect = 1;

    explicit RichLabel(const UiContext* context = nullptr) : context_(context) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::vector<Run>& runs() const { return runs_; }
    void SetSpriteAsset(std::string folder);

    static std::vector<Run> Parse(std::string_view text);
    // The same into runs, over the runs it held.
    static void Parse(std::string_view text, std::vector<Run>& runs);

    void Draw(Renderer& renderer, const GraphicDraw& at) override;
    void Load(const nlohmann::json& props) override;

private:
    const std::string& GlyphFile(const std::string& name);
    float RunWidth(Renderer& renderer, const Run& run, const TextStyle& s);

    const UiContext* context_;
    std::string text_;
    std::vector<Run> runs_;
    std::string spriteAsset_;
    StringMap<std::string> glyphFiles_;
};

}  // namespace eng
