#include "engine/ui/RichLabel.h"

#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiContext.h"
#include "engine/render/PropReader.h"

namespace eng {
namespace {

constexpr std::string_view kOpen = "<sprite";

// The glyph name of a tag body such as ` name="7"` (quotes optional); empty when there is none.
std::string_view TagName(std::string_view body) {
    size_t at = body.find("name=");
    if (at == std::string_view::npos) return {};
    std::string_view v = body.substr(at + 5);
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) {
        size_t close = v.find(v.front(), 1);
        return close == std::string_view::npos ? std::string_view{} : v.substr(1, close - 1);
    }
    size_t end = v.find_first_of(" /");
    return v.substr(0, end);
}

void AppendText(std::vector<RichLabel::Run>& runs, std::string_view piece) {
    if (piece.empty()) return;
    if (!runs.empty() && !runs.back().glyph)
        runs.back().text += piece;
    else
        runs.push_back({false, std::string(piece)});
}

}  // namespace

std::vector<RichLabel::Run> RichLabel::Parse(std::string_view text) {
    std::vector<Run> runs;
    while (!text.empty()) {
        size_t open = text.find(kOpen);
        if (open == std::string_view::npos) break;
        size_t close = text.find('>', open);
        std::string_view name =
            close == std::string_view::npos ? std::string_view{} : TagName(text.substr(open + kOpen.size(), close - open - kOpen.size()));
        if (name.empty()) {
            AppendText(runs, text.substr(0, open + kOpen.size()));
            text.remove_prefix(open + kOpen.size());
            continue;
        }
        AppendText(runs, text.substr(0, open));
        runs.push_back({true, std::string(name)});
        text.remove_prefix(close + 1);
    }
    AppendText(runs, text);
    return runs;
}

void RichLabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    runs_ = Parse(text_);
}

void RichLabel::SetSpriteAsset(std::string folder) {
    spriteAsset_ = std::move(folder);
    glyphFiles_.clear();
}

const std::string& RichLabel::GlyphFile(const std::string& name) {
    if (auto it = glyphFiles_.find(name); it != glyphFiles_.end()) return it->second;
    auto resolve = [&](const char* ext) {
        std::string path = spriteAsset_ + "/" + name + ext;
        return context_ ? context_->Resolve(path) : path;
    };
    std::string file = resolve(".svg");
    if (std::error_code ec; !std::filesystem::exists(file, ec)) {
        std::string png = resolve(".png");
        if (std::filesystem::exists(png, ec)) file = png;
    }
    return glyphFiles_.emplace(name, std::move(file)).first->second;
}

// As drawn: the glyphs and the text follow the scale.
float RichLabel::RunWidth(Renderer& renderer, const Run& run, const TextStyle& s) {
    return run.glyph ? s.size * glyphAspect * s.scale.x : renderer.MeasureText(run.text, s, 0).x;
}

void RichLabel::Draw(Renderer& renderer, const GraphicDraw& at) {
    TextStyle s = style;
    s.color = DrawColor(at.groupAlpha);
    s.scale = at.scale;
    s.wrap = false;
    if (runs_.empty() || s.color.a == 0) return;
    std::vector<float> widths;
    float total = 0;
    for (const Run& run : runs_) total += widths.emplace_back(RunWidth(renderer, run, s));

    const RectF rect = at.rect;
    const float height = s.size * s.scale.y;
    float x = rect.x;
    if (s.align == TextStyle::Center) x += (rect.w - total) / 2;
    if (s.align == TextStyle::Right) x += rect.w - total;
    float y = rect.y;
    if (s.valign == TextStyle::Middle) y += (rect.h - height) / 2;
    if (s.valign == TextStyle::Bottom) y += rect.h - height;

    SpriteDraw how;
    how.tint = s.color;
    TextStyle piece = s;
    piece.align = TextStyle::Left;
    piece.valign = TextStyle::Middle;
    for (size_t i = 0; i < runs_.size(); ++i) {
        RectF box{x, y, widths[i], height};
        if (runs_[i].glyph)
            renderer.DrawSprite(GlyphFile(runs_[i].text), box, how);
        else
            renderer.DrawText(runs_[i].text, box, piece);
        x += widths[i];
    }
}

void RichLabel::Load(const nlohmann::json& props) {
    PropReader p(props);
    Graphic::Load(props);
    Label::LoadStyle(props, style);
    SetText(p.String("text", text_));
    SetSpriteAsset(p.String("spriteAsset", spriteAsset_));
    glyphAspect = p.Float("glyphAspect", glyphAspect);
    if (glyphAspect <= 0) throw std::runtime_error("\"glyphAspect\" must be greater than 0");
}

}  // namespace eng
