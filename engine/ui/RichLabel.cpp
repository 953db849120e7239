/*
 * Splits a string into runs of plain text and named glyphs and draws them side by side on one
 * line. SetText parses as soon as the text changes, so Draw works from stored runs: it measures
 * them, aligns their total width in the rectangle and draws each in turn. A glyph's file is looked
 * up when it is first drawn and remembered until SetSpriteAsset changes the folder.
 */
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
        // The closing quote must be of the same kind as the opening one. Without it the name is
        // empty, and Parse then keeps the tag as text.
        size_t close = v.find(v.front(), 1);
        return close == std::string_view::npos ? std::string_view{} : v.substr(1, close - 1);
    }
    // An unquoted name ends at a space or slash, so `name=7/` gives 7; with neither, it takes the
    // rest of the body.
    size_t end = v.find_first_of(" /");
    return v.substr(0, end);
}

// Runs written over those a label already holds, so a reused label keeps its pieces' buffers.
class RunWriter {
public:
    explicit RunWriter(std::vector<RichLabel::Run>& runs) : runs_(runs) {}

    void Glyph(std::string_view name) { Next(true).assign(name); }
    void Text(std::string_view piece) {
        if (piece.empty()) return;
        // Neighbouring text joins into one run, since Parse hands over an unreadable tag in
        // pieces: "a<sprite b" arrives as "a<sprite" and " b" but is measured and drawn as one.
        if (used_ > 0 && !runs_[used_ - 1].glyph)
            runs_[used_ - 1].text += piece;
        else
            Next(false).assign(piece);
    }
    // Drops the runs of the last text that this one did not write over.
    void End() { runs_.resize(used_); }

private:
    // A reused run still holds its old text, so callers assign to the returned string instead of
    // appending. The reference lasts until the next call, which may grow the vector.
    std::string& Next(bool glyph) {
        if (used_ == runs_.size()) runs_.emplace_back();
        RichLabel::Run& run = runs_[used_++];
        run.glyph = glyph;
        return run.text;
    }

    std::vector<RichLabel::Run>& runs_;
    size_t used_ = 0;
};

}  // namespace

std::vector<RichLabel::Run> RichLabel::Parse(std::string_view text) {
    std::vector<Run> runs;
    Parse(text, runs);
    return runs;
}

// The text must not point into the strings of runs, which are overwritten while it is still being
// read.
void RichLabel::Parse(std::string_view text, std::vector<Run>& runs) {
    RunWriter out(runs);
    while (!text.empty()) {
        size_t open = text.find(kOpen);
        if (open == std::string_view::npos) break;
        size_t close = text.find('>', open);
        std::string_view name =
            close == std::string_view::npos ? std::string_view{} : TagName(text.substr(open + kOpen.size(), close - open - kOpen.size()));
        // Only the opening is consumed here, so a good tag further on is still found:
        // "<sprite><sprite name=7>" gives the text "<sprite>" and then the glyph 7.
        if (name.empty()) {
            out.Text(text.substr(0, open + kOpen.size()));
            text.remove_prefix(open + kOpen.size());
            continue;
        }
        out.Text(text.substr(0, open));
        out.Glyph(name);
        text.remove_prefix(close + 1);
    }
    out.Text(text);
    out.End();
}

void RichLabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Parse(text_, runs_);
}

void RichLabel::SetSpriteAsset(std::string folder) {
    spriteAsset_ = std::move(folder);
    // The remembered paths were built from the old folder.
    glyphFiles_.clear();
}

const std::string& RichLabel::GlyphFile(const std::string& name) {
    if (auto it = glyphFiles_.find(name); it != glyphFiles_.end()) return it->second;
    auto resolve = [&](const char* ext) {
        std::string path = spriteAsset_ + "/" + name + ext;
        return context_ ? context_->Resolve(path) : path;
    };
    std::string file = resolve(".svg");
    // The error_code form of exists does not throw; a failed check counts as no file. When neither
    // file is there, the .svg path is the one remembered.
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
    // The widths are kept so that the pieces advance by the same figures the alignment was worked
    // out from.
    for (const Run& run : runs_) total += widths.emplace_back(RunWidth(renderer, run, s));

    const RectF rect = at.rect;
    const float height = s.size * s.scale.y;
    float x = rect.x;
    // A 120 wide line in a 200 wide rectangle starts 40 in; a line wider than the rectangle sticks
    // out equally on both sides.
    if (s.align == TextStyle::Center) x += (rect.w - total) / 2;
    if (s.align == TextStyle::Right) x += rect.w - total;
    float y = rect.y;
    if (s.valign == TextStyle::Middle) y += (rect.h - height) / 2;
    if (s.valign == TextStyle::Bottom) y += rect.h - height;

    SpriteDraw how;
    how.tint = s.color;
    TextStyle piece = s;
    // The line as a whole is already aligned, so each piece starts at the left of its own box.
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
