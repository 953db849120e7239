/*
 * Keeps a text in a file with one earlier copy beside it; PathOf decides where each copy lies, and
 * the other methods go through it or file_.
 */
#include "game/data/FileSaveSlot.h"

#include "engine/storage/AtomicFile.h"

namespace fs = std::filesystem;

fs::path FileSaveSlot::PathOf(Copy copy) const {
    if (copy == Copy::Current) return file_;
    fs::path previous = file_;
    // += extends the file name itself ("a.json" becomes "a.json.previous"), where /= would name an
    // entry inside it.
    previous += ".previous";
    return previous;
}

// Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string.
std::string FileSaveSlot::Name(Copy copy) const { return std::string("'").append(PathOf(copy).string()).append("'"); }

void FileSaveSlot::Write(const std::string& text, eng::WriteSync sync) const {
    // A bare file name has an empty parent path, which names no folder to create.
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path());
    eng::WriteFileAtomically(file_, text, PathOf(Copy::Previous), sync);
}

bool FileSaveSlot::Exists() const { return fs::exists(file_) || fs::exists(PathOf(Copy::Previous)); }

std::optional<std::string> FileSaveSlot::Read(Copy copy) { return eng::ReadFile(PathOf(copy)); }

void FileSaveSlot::SetAside(Copy copy, const std::string&) {
    const fs::path from = PathOf(copy);
    // A rename can replace an existing file, so the name is chosen with a test for those already
    // taken.
    const std::string aside = AsideName(from.string(), [](const std::string& name) { return fs::exists(name); });
    fs::rename(from, aside);
}
