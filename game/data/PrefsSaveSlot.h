#pragma once

#include <optional>
#include <string>

#include "game/data/SaveSlot.h"

namespace eng {
class Prefs;
}

// A record kept as JSON text under a key of the key-value store; the previous good copy lives under
// key + ".previous". An empty text counts as no record.
class PrefsSaveSlot : public SaveSlot {
public:
    explicit PrefsSaveSlot(std::string key) : key_(std::move(key)) {}

    const std::string& key() const { return key_; }
    // Writes the record in the store's transaction that is open (Prefs::Commit), so several records
    // change together; the text it replaces becomes the previous copy.
    void WriteIn(eng::Prefs& prefs, const std::string& text);
    // Whether the store holds the record or its previous copy.
    bool Exists();
    // Stores an empty text as the record and its previous copy: the next load finds none.
    void Clear();

    std::string Name(Copy copy) const override;

protected:
    std::optional<std::string> Read(Copy copy) override;
    void SetAside(Copy copy, const std::string& text) override;

private:
    std::string KeyOf(Copy copy) const { return copy == Copy::Current ? key_ : key_ + ".previous"; }
    static eng::Prefs& Store();

    std::string key_;
    // The text last loaded or written; it becomes the previous copy at the next write. Empty while
    // the current copy is unknown or unusable, and then the previous copy stays as it is.
    std::string good_;
};
