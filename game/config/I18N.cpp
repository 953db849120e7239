#include "game/config/I18N.h"

#include "engine/log/Log.h"
#include "game/config/ConfigMgr.h"

namespace FrameWork {
namespace {

// The Language cell of the key's row, or nullptr while the store loads or when table or row is missing.
const std::string* FindText(std::string_view key) {
    const ConfigRow* row = ConfigMgr::Instance().getLine(key, I18N::tableName());
    if (!row) return nullptr;
    auto cell = row->find("Language");
    return cell == row->end() ? nullptr : &cell->second;
}

std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '|')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

}  // namespace

const std::string& I18N::tableName() {
    // The language key is fixed for the whole run, so the name is built once.
    static const std::string name = "LanguagePackage" + std::string(ConfigMgr::CurLangKey());
    return name;
}

std::string I18N::T(std::string_view key) {
    const std::string* text = FindText(key);
    if (!text) {
        eng::log::Warning("[ I18N.T ]ConfigMgr.cant find the key or keyword is null!!!  " + std::string(key));
        return std::string(key);
    }
    return WithLineBreaks(*text);
}

std::string I18N::T(const char* key) {
    if (!key) {
        eng::log::Error("[ I18N.T ] keyword is null!!!");
        return {};
    }
    return T(std::string_view(key));
}

}  // namespace FrameWork
