#include "game/data/JsonObjectText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace {

// Printable ASCII is written here, the quote and the backslash escaped as dump() escapes them;
// anything else (control characters, UTF-8, which dump() also checks) is left to the library.
bool Printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

}  // namespace

void JsonObjectText::Key(std::string_view key) {
    if (text_.size() > 1) text_ += ',';
    text_ += '"';
    text_ += key;
    text_ += "\":";
}

JsonObjectText& JsonObjectText::Int(std::string_view key, int64_t value) {
    Key(key);
    std::array<char, 24> digits{};
    text_.append(digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr);
    return *this;
}

JsonObjectText& JsonObjectText::String(std::string_view key, std::string_view value) {
    Key(key);
    if (!Printable(value)) {
        text_ += nlohmann::ordered_json(value).dump();
        return *this;
    }
    text_ += '"';
    for (const char c : value) {
        if (c == '"' || c == '\\') text_ += '\\';
        text_ += c;
    }
    text_ += '"';
    return *this;
}

JsonObjectText& JsonObjectText::Raw(std::string_view key, std::string_view json) {
    Key(key);
    text_ += json;
    return *this;
}

std::string JsonObjectText::Finish() {
    text_ += '}';
    return std::move(text_);
}
