#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

// The shipped content copied into a folder, with the lines of one table rewritten: edit gets each
// line and gives its replacement, or nothing to drop it.
inline std::string ChangedContent(const std::filesystem::path& where, const std::string& table,
                                  const std::function<std::optional<std::string>(const std::string&)>& edit) {
    namespace fs = std::filesystem;
    const fs::path dir = where / "content";
    if (!fs::exists(dir)) fs::copy(BRINDLEWICK_CONTENT_DIR, dir, fs::copy_options::recursive);
    const fs::path file = dir / "tables" / (table + ".csv");
    std::ifstream in(file);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);)
        if (std::optional<std::string> kept = edit(line)) out << *kept << "\n";
    in.close();
    std::ofstream(file) << out.str();
    return dir.string();
}
