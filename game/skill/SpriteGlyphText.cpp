#include "game/skill/SpriteGlyphText.h"

#include <tuple>

#include "engine/core/RecentResults.h"

namespace {

constexpr std::string_view kPlaceholder = "{0}";

// Bytes of the UTF-8 sequence that starts at lead (continuation bytes are 10xxxxxx).
size_t SequenceLength(std::string_view text, size_t lead) {
    size_t end = lead + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - lead;
}

std::string Build(std::string_view content, std::string_view replace, bool keepDots) {
    const size_t at = replace.find(kPlaceholder);
    const std::string_view before = replace.substr(0, at);
    const std::string_view after = at == std::string_view::npos ? std::string_view{} : replace.substr(at + kPlaceholder.size());
    std::string out;
    // Room for the longest it can come to (every byte a character of its own): one allocation.
    out.reserve(content.size() * (before.size() + after.size() + 1));
    for (size_t i = 0; i < content.size();) {
        const size_t length = SequenceLength(content, i);
        const std::string_view character = content.substr(i, length);
        i += length;
        if (keepDots && character == ".") {
            out += '.';
            continue;
        }
        out.append(before).append(at == std::string_view::npos ? std::string_view{} : character).append(after);
    }
    return out;
}

}  // namespace

std::string SpriteGlyphText::Format(std::string_view content, std::string_view replace, bool keepDots) {
    // A damage number shows the same amount many times over (until a level is bought): the last
    // few forms are kept with everything they were made from.
    static eng::RecentResults<std::tuple<std::string, std::string, bool>, std::string> kept;
    return kept.Get(std::tuple{content, replace, keepDots}, [&] { return Build(content, replace, keepDots); });
}
