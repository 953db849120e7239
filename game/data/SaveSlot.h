#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// A saved JSON document that survives damage: beside the current copy the slot keeps the previous
// good one. Loading takes the current copy when it parses and passes the reader's check; otherwise it
// logs an error naming the copy, sets that text aside untouched (it is never overwritten, so nothing
// that could still be recovered is lost) and tries the previous copy. A copy that cannot be read at
// all (a folder in its place) is logged and passed over. Neither usable: no document,
// and the caller starts from its defaults.
class SaveSlot {
public:
    enum class Copy { Current, Previous };
    // Throws (any std::exception, its text goes into the log) when a parsed document is not usable.
    using Check = std::function<void(const nlohmann::ordered_json&)>;

    virtual ~SaveSlot() = default;

    std::optional<nlohmann::ordered_json> Load(const Check& check);

    // What the log calls the copy: the prefs key or the file path.
    virtual std::string Name(Copy copy) const = 0;

protected:
    // The stored text, nullopt when there is none.
    virtual std::optional<std::string> Read(Copy copy) = 0;
    virtual void SetAside(Copy copy, const std::string& text) = 0;

    // The first of base + ".unreadable", base + ".unreadable.2", ... that taken() says is free.
    static std::string AsideName(const std::string& base, const std::function<bool(const std::string&)>& taken);
};
