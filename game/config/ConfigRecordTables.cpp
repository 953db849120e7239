/*
 * Builds, on first use, a list of the tables that are read into records and of the columns those
 * records declare. Describe derives the columns from a record's own schema, so the list follows a
 * change to the record without being edited. Only the pairing of record type and table name is
 * written by hand, in All, and Find searches that same list.
 */
#include "game/config/ConfigRecordTables.h"

#include <variant>

#include "game/config/ADMultipleItemInfo.h"
#include "game/config/AbilityExInfo.h"
#include "game/config/AbilityInfo.h"
#include "game/config/AbilityNameInfo.h"
#include "game/config/ActionConfigInfo.h"
#include "game/config/ActionLinkInfo.h"
#include "game/config/BuffInfo.h"
#include "game/config/ChapterInfo.h"
#include "game/config/ConfigSettingsInfo.h"
#include "game/config/EquipInfo.h"
#include "game/config/GlobalInfo.h"
#include "game/config/HeroInfo.h"
#include "game/config/MissileInfo.h"
#include "game/config/MonsterInfo.h"
#include "game/config/MonsterResInfo.h"
#include "game/config/ShopInfo.h"
#include "game/config/SigninInfo.h"
#include "game/config/SkillInfo.h"
#include "game/config/UnitInfo.h"

namespace FrameWork {
namespace {

// The member pointer held in the schema's variant decides the kind: an int32_t member makes an
// integer column, anything else counts as text. For EquipInfo, Id becomes an integer column and
// EquipName a text one.
template <class T>
ConfigRecordTables::Table Describe(std::string_view table) {
    ConfigRecordTables::Table t{table, {}};
    for (const auto& field : T::Schema().Ordered())
        t.columns.push_back({field.column, std::holds_alternative<int32_t T::*>(field.member)});
    return t;
}

}  // namespace

const std::vector<ConfigRecordTables::Table>& ConfigRecordTables::All() {
    // A record type missing from this list still loads through DicToObject, but is invisible to
    // callers of All and Find.
    static const std::vector<Table> tables = {
        Describe<AbilityInfo>("Ability"),
        Describe<AbilityExInfo>("AbilityEx"),
        Describe<AbilityNameInfo>("AbilityName"),
        Describe<ActionConfigInfo>("ActionConfig"),
        Describe<ActionLinkInfo>("ActionLink"),
        Describe<ADMultipleItemInfo>("ADMultipleItem"),
        Describe<BuffInfo>("Buff"),
        Describe<ChapterInfo>("Chapter"),
        Describe<EquipInfo>("Equip"),
        Describe<HeroInfo>("Hero"),
        Describe<MissileInfo>("Missile"),
        Describe<MonsterInfo>("Monster"),
        Describe<MonsterResInfo>("MonsterRes"),
        Describe<ShopInfo>("Shop"),
        Describe<SigninInfo>("Signin"),
        Describe<SkillInfo>("Skill"),
        Describe<UnitInfo>("Unit"),
        Describe<ConfigSettingsInfo>("ConfigSettings"),
        Describe<GlobalInfo>("Global"),
    };
    return tables;
}

// The name must match exactly, including case. The pointer stays valid for the rest of the run,
// since the list is static and constant.
const ConfigRecordTables::Table* ConfigRecordTables::Find(std::string_view name) {
    for (const Table& t : All())
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace FrameWork
