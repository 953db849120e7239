#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/AtomicFile.h"
#include "game/data/SaveSlot.h"

// A JSON file of the documents folder; the previous good copy is the file name + ".previous" beside
// it, and every write replaces the file atomically (a crash leaves the old or the new text, never a
// mix). An unreadable copy is renamed aside, not deleted.
class FileSaveSlot : public SaveSlot {
public:
    explicit FileSaveSlot(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& file() const { return file_; }
    // Replaces the current copy; the one it replaces becomes the previous copy. Creates the folder
    // when it is missing.
    void Write(const std::string& text, eng::WriteSync sync) const;
    // Whether the file or its previous copy is there.
    bool Exists() const;

    std::string Name(Copy copy) const override;

protected:
    std::optional<std::string> Read(Copy copy) override;
    void SetAside(Copy copy, const std::string& text) override;

private:
    std::filesystem::path PathOf(Copy copy) const;

    std::filesystem::path file_;
};
