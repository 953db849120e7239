/*
 * Carries a document through a save in steps: WriteIn stages its text in the open transaction,
 * Committed makes that the text the file has to match, and WriteFileBehind posts it to the disk
 * thread. Until Committed runs, changed_ stays set, so a failed transaction is written again from
 * a fresh text.
 */
#include "game/data/DocumentSaveSlot.h"

#include <utility>

DocumentSaveSlot::DocumentSaveSlot(std::filesystem::path file, std::function<std::string()> text)
    : file_(file), record_(file.filename().string()), text_(std::move(text)) {}

std::optional<nlohmann::ordered_json> DocumentSaveSlot::Load(const SaveSlot::Check& check) {
    if (auto document = record_.Load(check)) return document;
    auto document = file_.Load(check);
    if (document) MarkChanged();  // into the store with the next save
    return document;
}

bool DocumentSaveSlot::Exists() { return record_.Exists() || file_.Exists(); }

void DocumentSaveSlot::WriteIn(eng::Prefs& prefs) {
    // Drops a text left from a transaction that did not commit, so Committed cannot take it for
    // saved.
    staged_.reset();
    if (!changed_) return;
    staged_ = text_();
    record_.WriteIn(prefs, *staged_);
}

void DocumentSaveSlot::Committed() {
    if (!staged_) return;
    committed_ = std::move(*staged_);
    staged_.reset();
    changed_ = false;
    fileBehind_ = true;
}

void DocumentSaveSlot::WriteFileBehind(eng::BackgroundWriter& disk, std::exception_ptr& fault) {
    if (!fileBehind_) return;
    // The task holds its own copies of slot and text but only a reference to fault, which must
    // outlive the write.
    disk.Post([file = file_, text = committed_, &fault] {
        try {
            file.Write(text, eng::WriteSync::NoFlush);
        } catch (...) {
            if (!fault) fault = std::current_exception();
        }
    });
    fileBehind_ = false;
}
