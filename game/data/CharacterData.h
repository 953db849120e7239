#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/data/EquipModel.h"
#include "game/data/ItemModel.h"

// The character record, saved as JSON under "_characterData": gold, the chapter and stage played,
// the combat skills learnt, the time of the last save. Gold changes go through DataMgr, which keeps the number parsed and
// writes Gold back before the record is read or saved.
class CharacterData {
public:
    int32_t Id = 0;
    std::string NickName;
    int32_t HeadImage = 0;  // a texture reference with no use in the game: saved as {"instanceID": 0}
    int32_t Level = 1;
    int32_t WatchVideoTime = 0;  // videos watched on the boost reward panel; every 6th pays diamonds
    std::string Gold = "0";
    int32_t CurSelectedChapterID = 1001;
    int32_t CurStageLevel = 1;
    int32_t OfflineMinite = 0;
    int32_t OfflineHour = 0;
    int32_t OfflineSecond = 0;
    std::string OfflineRecord;  // OfflineDate text of the last save
    std::vector<int32_t> CombatSkills;  // the hero's combat skills, in learning order
    int32_t CombatSkillPicks = 0;       // how many of the CombatSkillStages picks were made
    std::vector<EquipModel> _equipedList;
    std::vector<EquipModel> _equipList;
    std::vector<ItemModel> _itemList;

    const std::vector<ItemModel>& ItemList() const { return _itemList; }
    const std::vector<EquipModel>& EquipList() const { return _equipList; }
    const std::vector<EquipModel>& EquipedList() const { return _equipedList; }

    // Each raises its event with what it added.
    void AddItem(const ItemModel& item);
    void AddItem(const std::vector<ItemModel>& items);
    void AddEquip(const EquipModel& equip);
    void AddEquip(const std::vector<EquipModel>& equips);
    void AddEquipWithNoEquiped(const std::vector<EquipModel>& equips);
    // Moves the first model of that ConfigId from the carried to the equipped list, or back.
    void SetIsEquiped(int32_t configId, bool equiped);
};

// Every member in the record's order. Loading ignores members it does not know and keeps the
// default of a member that is missing; a member of the wrong type throws.
// The record's JSON text, as it is saved every second.
std::string SavedText(const CharacterData& data);
void to_json(nlohmann::ordered_json& j, const CharacterData& data);
void from_json(const nlohmann::ordered_json& j, CharacterData& data);
