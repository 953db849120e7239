#include "engine/assets/ContentFile.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace eng {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// nlohmann's message up to the text it last read, which may be any bytes of the file.
std::string ParseFault(const nlohmann::json::parse_error& e) {
    std::string_view what = e.what();
    size_t start = what.find("parse error");
    if (start == std::string_view::npos) start = 0;
    size_t end = what.find("; last read:", start);
    return std::string(what.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace

std::string_view WithoutBom(std::string_view text) {
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    return text;
}

std::string ReadContentText(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error("file not found");
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) throw std::runtime_error("cannot read");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    text.erase(0, text.size() - WithoutBom(text).size());
    return text;
}

nlohmann::json ReadContentJson(const std::filesystem::path& file) {
    const std::string text = ReadContentText(file);
    auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxContentDepth)
            throw std::runtime_error("nested deeper than " + std::to_string(kMaxContentDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text, limitDepth);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(ParseFault(e));
    }
}

}  // namespace eng
