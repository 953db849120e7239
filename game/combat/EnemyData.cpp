/*
 * Turns a wall's config rows into its starting numbers; a Health of 2500 becomes 2.5 in unit
 * HpUnit.
 */
#include "game/combat/EnemyData.h"

void EnemyData::InitInfo(const MonsterInfo& monsterInfo, const MonsterResInfo& monsterResInfo, int32_t /*enemyLevel*/) {
    info = monsterInfo;
    resInfo = monsterResInfo;
    HPNow = HPMaxBattle = HPMax = static_cast<float>(monsterInfo.Health) * 0.001f;
    Unit = monsterInfo.HpUnit;
    HPMaxPer = HPLosePer = AtkPer = 10000;
    Scale = 1;
    Radius = 0.1f;
}
