#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/Singleton.h"

// The tuning values of the Global table (column name the key, column value the text), each read in
// its own form, plus a few fixed constants. Readers run after the config store has finished.
//
// A key missing from the table throws std::out_of_range and a value not in its form throws
// std::invalid_argument; both messages name the key. ForwardSpeed, ForwardSpeedActUp and
// WallPrefabs keep the first value they read (a value of 0 or less, or an empty list, is read
// again next time); every other key is read afresh at each call.
class GlobalData : public Singleton<GlobalData> {
public:
    // A skill that must reach a level.
    struct SkillCondition {
        int32_t skillId = 0;
        int32_t skillLevel = 0;
    };

    static constexpr int32_t DefaultHero() { return 101; }  // the Hero row of the hero
    static constexpr int32_t DeadFlySpeed() { return 20; }
    static constexpr int32_t ForwardRange() { return 5; }
    static constexpr int32_t ForwardRangeNoTarget() { return 2; }
    static constexpr int32_t RecessionRange() { return 3; }
    static constexpr int32_t SpawnEnemyRange() { return ForwardRange() + 1; }

    static int32_t ForwardSpeed();
    // The hero's walk animation speed: the integer value in thousandths.
    static float ForwardSpeedActUp();
    // MonsterRes keys of the walls.
    static const std::vector<std::string>& WallPrefabs();
    // The Abbreviation of a Unit row; empty when the Unit table is missing (the store warns).
    static std::string GetUnitAbbreviation(int32_t id);

    // The value text of a key.
    static const std::string& GetValue(std::string_view key);

    // The value forms, for readers that keep the text and parse it when they use it. key only
    // names the setting in the message. Blanks around the value are allowed.
    static int32_t ParseInt(std::string_view key, std::string_view text);     // decimal 32-bit
    static int64_t ParseLong(std::string_view key, std::string_view text);    // decimal 64-bit
    static float ParseFloat(std::string_view key, std::string_view text);     // digits, "." point
    static std::string ParseBig(std::string_view key, std::string_view text); // any length: digit text
    // Splits at every ";", keeping empty parts.
    static std::vector<std::string> Split(std::string_view text, char separator = ';');

    // Tap speed-up: speed threshold -> speed added per tap, in the order written.
    static std::vector<std::pair<float, float>> Click_Toincrease_Speed();
    static float Frame_detection();
    static float Max_Attack_Speed();
    static float Initial_Attack_Speed();
    static float Keep_Refreshing_CD();
    static float Frame_Reduction_Speed();
    static float Stage_1_Speed();
    static float Stage_2_Speed();
    static float Stage_3_Speed();
    static float CostPower();
    static int32_t ADAbilityLearnTime();  // seconds
    static int32_t ADPowerDouble();
    static int32_t Keep_holding_times();
    static int32_t Keep_holding();         // an ADMultipleItem key
    static int32_t Boost_Double_Damage();  // an ADMultipleItem key
    static int32_t ADItemID();             // an ADMultipleItem key
    // Diamonds for every sixth video: the second ";"-separated part (the first is not read).
    static int32_t ADReward();
    // The big values come as canonical digit text ("-" when negative, no leading zeros), which is
    // what the big-integer type parses.
    static std::string ADOffline();
    static std::string OfflineMaxTime();  // seconds
    static std::string RewardJar();
    static std::string RewardChest();
    static std::string RewardChestAD();
    static int64_t ShopFlashTime();  // seconds
    // Interstitials start once that skill reaches that level: "<skill id>;<level>".
    static SkillCondition TablePlaque_OpenCondition();
    static float TablePlaque_Text_CD();      // seconds
    static float TablePlaque_Text_Reward();  // also kept as text: GetValue
    static float TablePlaque_NoAds_CD();     // seconds
    static float TablePlaque_NextAds_CD();   // seconds
    // The stages (counted through the chapters) at which the battle offers a combat skill to pick:
    // "<stage>;<stage>;...", rising.
    static std::vector<int32_t> CombatSkillStages();
    // The combat skills a pick draws from: Skill ids, ";"-separated.
    static std::vector<int32_t> CombatSkillOffers();

private:
    static int32_t ReadInt(std::string_view key) { return ParseInt(key, GetValue(key)); }
    static float ReadFloat(std::string_view key) { return ParseFloat(key, GetValue(key)); }
    static std::string ReadBig(std::string_view key) { return ParseBig(key, GetValue(key)); }

    int32_t forwardSpeed_ = 0;
    float forwardSpeedActUp_ = 0;
    std::vector<std::string> wallPrefabs_;
};
