#pragma once

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "game/data/DocumentSaveSlot.h"
#include "game/data/IdOrderedMap.h"

// The saved files of records by id: one object with one member (e.g. "SkillDic") whose members are
// the ids in decimal, in the map's order.
namespace SavedIdMap {

// The id of a member of a saved map: its name in decimal, nothing else.
inline int32_t Id(std::string_view name) {
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
    if (ec != std::errc() || end != name.data() + name.size() || name.empty())
        throw std::invalid_argument("member \"" + std::string(name) + "\" is not an id");
    return id;
}

// Fills into from the slot's saved copies. Without any, logs notFound followed by the file's path
// and leaves into empty; an unusable copy is handled by the slot.
template <class V>
void Load(DocumentSaveSlot& slot, std::string_view member, std::string_view notFound, IdOrderedMap<V>& into) {
    if (!slot.Exists()) {
        eng::log::Warning(std::string(notFound) + slot.file().string());
        return;
    }
    IdOrderedMap<V> loaded;
    const auto document = slot.Load([&](const nlohmann::ordered_json& doc) {
        loaded.Clear();
        for (const auto& [id, record] : doc.at(member).items()) loaded.Put(Id(id), record.template get<V>());
    });
    if (document) into = std::move(loaded);
}

// The saved text of a map: {"<member>":{"<id>":<record>,...}}, byte for byte as the map's JSON tree
// dumps. Each record's text is kept and written again only when the record no longer saves alike
// (SavesAlike), so a save after one purchase serialises one record, not every one.
template <class V>
class Text {
public:
    explicit Text(std::string_view member) : head_("{" + nlohmann::ordered_json(member).dump() + ":{") {}

    std::string operator()(const IdOrderedMap<V>& map) {
        std::string text;
        text.reserve(size_);
        text += head_;
        size_t i = 0;
        for (const auto& [id, record] : map) {
            // The map keeps its order and changes a few records at a time: most positions still hold
            // the same id.
            if (i == kept_.size() || kept_[i].id != id || !SavesAlike(kept_[i].record, record))
                Keep(i, id, record);
            if (i > 0) text += ',';
            text += kept_[i].text;
            ++i;
        }
        kept_.resize(i);
        text += "}}";
        size_ = text.size();
        return text;
    }

private:
    struct Kept {
        int32_t id;
        V record;
        std::string text;  // "<id>":<record>
    };

    void Keep(size_t i, int32_t id, const V& record) {
        Kept kept{id, record, "\"" + std::to_string(id) + "\":" + nlohmann::ordered_json(record).dump()};
        if (i == kept_.size()) {
            kept_.push_back(std::move(kept));
        } else {
            kept_[i] = std::move(kept);
        }
    }

    std::string head_;
    std::vector<Kept> kept_;
    size_t size_ = 0;
};

}  // namespace SavedIdMap
