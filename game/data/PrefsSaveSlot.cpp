/*
 * Keeps a record and its previous copy as two texts in the key-value store. The remembered text
 * good_ ties reading to writing: Read and WriteIn set it, the next WriteIn moves it to the
 * previous key, and SetAside and Clear forget it.
 */
#include "game/data/PrefsSaveSlot.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/storage/Prefs.h"

eng::Prefs& PrefsSaveSlot::Store() {
    eng::Prefs* prefs = eng::Engine::Get().prefs();
    if (!prefs) throw std::logic_error("the key-value store is not open");
    return *prefs;
}

void PrefsSaveSlot::WriteIn(eng::Prefs& prefs, const std::string& text) {
    // Saving an unchanged text leaves the previous copy alone; otherwise two equal saves would
    // push out the older state.
    if (!good_.empty() && good_ != text) prefs.SetString(KeyOf(Copy::Previous), good_);
    prefs.SetString(key_, text);
    good_ = text;
}

bool PrefsSaveSlot::Exists() {
    const eng::Prefs& prefs = Store();
    return !prefs.GetString(key_).empty() || !prefs.GetString(KeyOf(Copy::Previous)).empty();
}

void PrefsSaveSlot::Clear() {
    eng::Prefs& prefs = Store();
    prefs.Commit([&] {
        prefs.SetString(key_, "");
        prefs.SetString(KeyOf(Copy::Previous), "");
    });
    // Otherwise the next WriteIn would bring the cleared text back as the previous copy.
    good_.clear();
}

std::string PrefsSaveSlot::Name(Copy copy) const { return std::string("\"").append(KeyOf(copy)).append("\""); }

std::optional<std::string> PrefsSaveSlot::Read(Copy copy) {
    std::string text = Store().GetString(KeyOf(copy));
    if (text.empty()) return std::nullopt;
    // Taken as good for now; SetAside forgets it when it proves unusable.
    good_ = text;
    return text;
}

void PrefsSaveSlot::SetAside(Copy copy, const std::string& text) {
    eng::Prefs& prefs = Store();
    const std::string aside = AsideName(KeyOf(copy), [&](const std::string& key) { return prefs.HasKey(key); });
    prefs.SetString(aside, text);
    good_.clear();
}
