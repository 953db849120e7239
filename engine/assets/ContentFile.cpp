#include "engine/assets/ContentFile.h"

#include <fstream>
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

// nlohmann's own document builder behind a depth check: the plain builder is several times faster
// than a parse with a callback. The check is the one a callback made: nothing may happen with more
// than the limit of arrays and objects open.
class DepthLimitedDocument {
public:
    using json = nlohmann::json;
    explicit DepthLimitedDocument(json& out) : dom_(out) {}
    bool null() { return Within() && dom_.null(); }
    bool boolean(bool v) { return Within() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Within() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Within() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& text) { return Within() && dom_.number_float(v, text); }
    bool string(json::string_t& v) { return Within() && dom_.string(v); }
    bool binary(json::binary_t& v) { return Within() && dom_.binary(v); }
    bool key(json::string_t& k) { return Within() && dom_.key(k); }
    bool start_object(std::size_t n) { return Open() && dom_.start_object(n); }
    bool start_array(std::size_t n) { return Open() && dom_.start_array(n); }
    bool end_object() { return Close() && dom_.end_object(); }
    bool end_array() { return Close() && dom_.end_array(); }
    template <class Fault>  // the parser's own fault type, which the builder throws as it is
    bool parse_error(std::size_t at, const std::string& token, const Fault& fault) {
        return dom_.parse_error(at, token, fault);
    }

private:
    bool Within() const {
        if (open_ > kMaxContentDepth)
            throw std::runtime_error("nested deeper than " + std::to_string(kMaxContentDepth) + " levels");
        return true;
    }
    bool Open() {
        Within();
        ++open_;
        return true;
    }
    bool Close() {
        --open_;
        return true;
    }
    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int open_ = 0;
};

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
    std::string text;
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<size_t>(in.gcount()));
    if (in.bad()) throw std::runtime_error("cannot read");
    text.erase(0, text.size() - WithoutBom(text).size());
    return text;
}

nlohmann::json ReadContentJson(const std::filesystem::path& file) {
    const std::string text = ReadContentText(file);
    try {
        nlohmann::json out;
        DepthLimitedDocument document(out);
        nlohmann::json::sax_parse(text, &document);
        return out;
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(ParseFault(e));
    }
}

}  // namespace eng
