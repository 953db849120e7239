/*
 * Keeps the character's items and equipment and converts the whole record to and from JSON. The
 * Add methods append to the lists first and then dispatch one event carrying what was added.
 * Equipment lives in two lists, carried and equipped, and SetIsEquiped moves a model between them.
 * SavedText is the one place that lays out the record, and from_json has to read back the same
 * member names.
 */
#include "game/data/CharacterData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/JsonObjectText.h"

using FrameWork::CoreEvent;
using FrameWork::ECoreEventType;
using FrameWork::EventMgr;

void CharacterData::AddItem(const ItemModel& item) {
    _itemList.push_back(item);
    EventMgr::DispatchEvent(CoreEvent<ItemModel>(ECoreEventType::EID_OnRewardItem, item));
}

// A batch raises a single list event, not one event per item; an empty batch still raises it.
void CharacterData::AddItem(const std::vector<ItemModel>& items) {
    _itemList.insert(_itemList.end(), items.begin(), items.end());
    EventMgr::DispatchEvent(CoreEvent<std::vector<ItemModel>>(ECoreEventType::EID_OnRewardItemList, items));
}

void CharacterData::AddEquip(const EquipModel& equip) {
    (equip.isEquiped ? _equipedList : _equipList).push_back(equip);
    EventMgr::DispatchEvent(CoreEvent<EquipModel>(ECoreEventType::EID_OnRewardEquipment, equip));
}

void CharacterData::AddEquip(const std::vector<EquipModel>& equips) {
    // Each model goes to the list its own isEquiped names, so one batch may fill both lists.
    for (const EquipModel& equip : equips) (equip.isEquiped ? _equipedList : _equipList).push_back(equip);
    EventMgr::DispatchEvent(CoreEvent<std::vector<EquipModel>>(ECoreEventType::EID_OnRewardEquipmentList, equips));
}

// Unlike AddEquip, this puts the models in the carried list without looking at isEquiped.
void CharacterData::AddEquipWithNoEquiped(const std::vector<EquipModel>& equips) {
    _equipList.insert(_equipList.end(), equips.begin(), equips.end());
    EventMgr::DispatchEvent(CoreEvent<std::vector<EquipModel>>(ECoreEventType::EID_OnRewardEquipmentList, equips));
}

void CharacterData::SetIsEquiped(int32_t configId, bool equiped) {
    std::vector<EquipModel>& from = equiped ? _equipList : _equipedList;
    std::vector<EquipModel>& to = equiped ? _equipedList : _equipList;
    const auto it = std::find_if(from.begin(), from.end(), [&](const EquipModel& e) { return e.ConfigId == configId; });
    // No match in the source list, for example a model already on the wanted side, changes
    // nothing.
    if (it == from.end()) return;
    // The flag is set before the copy so that the moved model agrees with its new list. The erase
    // comes last because it ends the validity of the iterator being copied from.
    it->isEquiped = equiped;
    to.push_back(*it);
    from.erase(it);
}

std::string SavedText(const CharacterData& d) {
    return JsonObjectText()
        .Int("Id", d.Id)
        .String("NickName", d.NickName)
        .Raw("HeadImage", "{\"instanceID\":" + std::to_string(d.HeadImage) + "}")
        .Int("Level", d.Level)
        .Int("WatchVideoTime", d.WatchVideoTime)
        .String("Gold", d.Gold)
        .Int("CurSelectedChapterID", d.CurSelectedChapterID)
        .Int("CurStageLevel", d.CurStageLevel)
        .Int("OfflineMinite", d.OfflineMinite)
        .Int("OfflineHour", d.OfflineHour)
        .Int("OfflineSecond", d.OfflineSecond)
        .String("OfflineRecord", d.OfflineRecord)
        .Array("CombatSkills", d.CombatSkills)
        .Int("CombatSkillPicks", d.CombatSkillPicks)
        .Array("_equipedList", d._equipedList)
        .Array("_equipList", d._equipList)
        .Array("_itemList", d._itemList)
        .Finish();
}

// Parsing the saved text keeps one definition of member order and number format for both forms.
void to_json(nlohmann::ordered_json& j, const CharacterData& d) { j = nlohmann::ordered_json::parse(SavedText(d)); }

void from_json(const nlohmann::ordered_json& j, CharacterData& d) {
    d.Id = j.value("Id", d.Id);
    d.NickName = j.value("NickName", d.NickName);
    // HeadImage is nested, so it is read by hand: anything but an object leaves the field alone,
    // and an object without instanceID gives 0.
    if (const auto head = j.find("HeadImage"); head != j.end() && head->is_object())
        d.HeadImage = head->value("instanceID", 0);
    d.Level = j.value("Level", d.Level);
    d.WatchVideoTime = j.value("WatchVideoTime", d.WatchVideoTime);
    d.Gold = j.value("Gold", d.Gold);
    d.CurSelectedChapterID = j.value("CurSelectedChapterID", d.CurSelectedChapterID);
    d.CurStageLevel = j.value("CurStageLevel", d.CurStageLevel);
    d.OfflineMinite = j.value("OfflineMinite", d.OfflineMinite);
    d.OfflineHour = j.value("OfflineHour", d.OfflineHour);
    d.OfflineSecond = j.value("OfflineSecond", d.OfflineSecond);
    d.OfflineRecord = j.value("OfflineRecord", d.OfflineRecord);
    d.CombatSkills = j.value("CombatSkills", d.CombatSkills);
    d.CombatSkillPicks = j.value("CombatSkillPicks", d.CombatSkillPicks);
    d._equipedList = j.value("_equipedList", d._equipedList);
    d._equipList = j.value("_equipList", d._equipList);
    d._itemList = j.value("_itemList", d._itemList);
}
