#pragma once

#include <cstdint>
#include <string>

#include "game/config/MonsterInfo.h"
#include "game/config/MonsterResInfo.h"

// A wall's numbers: hit points as a mantissa in the large-number unit Unit, and its config rows.
class EnemyData {
public:
    float HPMaxBattle = 0, HPMax = 0, HPMaxPer = 0, HPNow = 0, HPLosePer = 0;
    float AtkBattle = 0, Atk = 0, AtkPer = 0, DefBattle = 0, Def = 0;
    int32_t Unit = 0;
    bool IsDie = false;
    float Radius = 0;
    int32_t MoveSpeed = 0;
    float Scale = 0, AtkRange = 0, HitFrame = 0, HurtFrame = 0, HurtTime = 0;
    std::string ModelAsset;
    bool ingoreFrontFoe = true;
    MonsterInfo info;
    MonsterResInfo resInfo;

    // Health is in thousandths; the level argument and the row's Lv and Scale are not used.
    void InitInfo(const MonsterInfo& monsterInfo, const MonsterResInfo& monsterResInfo, int32_t enemyLevel);
};
