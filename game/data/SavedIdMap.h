#pragma once

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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

template <class V>
std::string Text(std::string_view member, const IdOrderedMap<V>& map) {
    nlohmann::ordered_json records = nlohmann::ordered_json::object();
    for (const auto& [id, record] : map) records[std::to_string(id)] = record;
    return nlohmann::ordered_json{{member, std::move(records)}}.dump();
}

}  // namespace SavedIdMap
