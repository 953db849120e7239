/*
 * Loads a document from the first usable of two copies, with the storage itself left to the
 * derived class. A parse error and a failed check take the same path.
 */
#include "game/data/SaveSlot.h"

#include <exception>

#include "engine/log/Log.h"

std::optional<nlohmann::ordered_json> SaveSlot::Load(const Check& check) {
    for (const Copy copy : {Copy::Current, Copy::Previous}) {
        std::optional<std::string> text;
        try {
            text = Read(copy);
        } catch (const std::exception& e) {
            // Nothing was read, so nothing can be set aside: the copy stays where it is.
            eng::log::Error("saved data " + Name(copy) + " cannot be read: " + e.what());
            continue;
        }
        // An absent copy is no damage, so it is passed over without a log line.
        if (!text) continue;
        try {
            nlohmann::ordered_json document = nlohmann::ordered_json::parse(*text);
            check(document);
            if (copy == Copy::Previous) eng::log::Warning("loaded the previous copy " + Name(copy));
            return document;
        } catch (const std::exception& e) {
            // Comes before the next Read: PrefsSaveSlot forgets its text here and then remembers
            // the previous copy.
            SetAside(copy, *text);
            eng::log::Error("saved data " + Name(copy) + " is unreadable and was set aside: " + e.what());
        }
    }
    return std::nullopt;
}

std::string SaveSlot::AsideName(const std::string& base, const std::function<bool(const std::string&)>& taken) {
    std::string name = base + ".unreadable";
    // With "x.unreadable" and "x.unreadable.2" taken, the result is "x.unreadable.3".
    for (int n = 2; taken(name); ++n) name = base + ".unreadable." + std::to_string(n);
    return name;
}
