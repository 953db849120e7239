#include "game/data/CharacterData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"

using FrameWork::CoreEvent;
using FrameWork::ECoreEventType;
using FrameWork::EventMgr;

void CharacterData::AddItem(const ItemModel& item) {
    _itemList.push_back(item);
    EventMgr::DispatchEvent(CoreEvent<ItemModel>(ECoreEventType::EID_OnRewardItem, item));
}

void CharacterData::AddItem(const std::vector<ItemModel>& items) {
    _itemList.insert(_itemList.end(), items.begin(), items.end());
    EventMgr::DispatchEvent(CoreEvent<std::vector<ItemModel>>(ECoreEventType::EID_OnRewardItemList, items));
}

void CharacterData::AddEquip(const EquipModel& equip) {
    (equip.isEquiped ? _equipedList : _equipList).push_back(equip);
    EventMgr::DispatchEvent(CoreEvent<EquipModel>(ECoreEventType::EID_OnRewardEquipment, equip));
}

void CharacterData::AddEquip(const std::vector<EquipModel>& equips) {
    for (const EquipModel& equip : equips) (equip.isEquiped ? _equipedList : _equipList).push_back(equip);
    EventMgr::DispatchEvent(CoreEvent<std::vector<EquipModel>>(ECoreEventType::EID_OnRewardEquipmentList, equips));
}

void CharacterData::AddEquipWithNoEquiped(const std::vector<EquipModel>& equips) {
    _equipList.insert(_equipList.end(), equips.begin(), equips.end());
    EventMgr::DispatchEvent(CoreEvent<std::vector<EquipModel>>(ECoreEventType::EID_OnRewardEquipmentList, equips));
}

void CharacterData::SetIsEquiped(int32_t configId, bool equiped) {
    std::vector<EquipModel>& from = equiped ? _equipList : _equipedList;
    std::vector<EquipModel>& to = equiped ? _equipedList : _equipList;
    const auto it = std::find_if(from.begin(), from.end(), [&](const EquipModel& e) { return e.ConfigId == configId; });
    if (it == from.end()) return;
    it->isEquiped = equiped;
    to.push_back(*it);
    from.erase(it);
}

void to_json(nlohmann::ordered_json& j, const CharacterData& d) {
    j = nlohmann::ordered_json{
        {"Id", d.Id},
        {"NickName", d.NickName},
        {"HeadImage", {{"instanceID", d.HeadImage}}},
        {"Level", d.Level},
        {"WatchVideoTime", d.WatchVideoTime},
        {"Gold", d.Gold},
        {"CurSelectedChapterID", d.CurSelectedChapterID},
        {"CurStageLevel", d.CurStageLevel},
        {"OfflineMinite", d.OfflineMinite},
        {"OfflineHour", d.OfflineHour},
        {"OfflineSecond", d.OfflineSecond},
        {"OfflineRecord", d.OfflineRecord},
        {"CombatSkills", d.CombatSkills},
        {"CombatSkillPicks", d.CombatSkillPicks},
        {"_equipedList", d._equipedList},
        {"_equipList", d._equipList},
        {"_itemList", d._itemList},
    };
}

void from_json(const nlohmann::ordered_json& j, CharacterData& d) {
    d.Id = j.value("Id", d.Id);
    d.NickName = j.value("NickName", d.NickName);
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
