#pragma once

#include <string>
#include <string_view>

namespace FrameWork {

// Texts of the current language, from the column Language of the table LanguagePackage<lang key>
// (row key = text key). "|" in a text stands for a line break. A key without a text never fails
// the caller: it gets the key back and a warning is logged.
class I18N {
public:
    // "LanguagePackage" followed by the config store's language key.
    static const std::string& tableName();

    static std::string T(std::string_view key);
    // A null key logs an error and gives the empty text.
    static std::string T(const char* key);
};

}  // namespace FrameWork
