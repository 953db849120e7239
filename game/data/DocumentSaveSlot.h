#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/BackgroundWriter.h"
#include "game/data/FileSaveSlot.h"
#include "game/data/PrefsSaveSlot.h"

namespace eng {
class Prefs;
}

// A file of the documents folder whose saved copy lives in the key-value store, under the file's
// name, so that it commits in one transaction with the records: a purchase and the gold it cost are
// saved together or not at all. The store is the copy that counts; the file only mirrors it, rewritten
// from the last committed text when the owner takes its saves to the disk. Saves from before the store held the copy have only the file;
// it is loaded once and then moves into the store at the next save.
class DocumentSaveSlot {
public:
    // text gives the document as it stands now, when a save wants it.
    DocumentSaveSlot(std::filesystem::path file, std::function<std::string()> text);

    const std::filesystem::path& file() const { return file_.file(); }
    // The store's copy (the current, then the previous one), else the file's; an unusable copy is
    // set aside as SaveSlot::Load does. Nullopt when none is usable.
    std::optional<nlohmann::ordered_json> Load(const SaveSlot::Check& check);
    // Whether any copy is there, usable or not.
    bool Exists();

    void MarkChanged() { changed_ = true; }
    // Changed since the last commit.
    bool HasWork() const { return changed_; }
    // The file is behind the store's copy.
    bool FileBehind() const { return fileBehind_; }

    // Writes the document in the store's open transaction, when it changed.
    void WriteIn(eng::Prefs& prefs);
    // Called once that transaction is committed.
    void Committed();
    // Hands the last committed text to the disk thread, when the file is behind. A write that
    // fails there leaves its exception (std::system_error naming the file) in fault, unless fault
    // already holds one; whoever reads fault after disk.Wait() calls FileFailed() to try again.
    void WriteFileBehind(eng::BackgroundWriter& disk, std::exception_ptr& fault);
    void FileFailed() { fileBehind_ = true; }

private:
    FileSaveSlot file_;
    PrefsSaveSlot record_;
    std::function<std::string()> text_;
    bool changed_ = false;
    std::optional<std::string> staged_;  // written in the open transaction
    std::string committed_;
    bool fileBehind_ = false;
};
