#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gmpxx.h>

#include "game/config/AbilityExInfo.h"
#include "game/config/AbilityInfo.h"
#include "game/data/DocumentSaveSlot.h"
#include "game/data/IdOrderedMap.h"
#include "game/data/MySkillAtk.h"
#include "game/data/MySkillInfo.h"
#include "game/data/NumUnitInfo.h"
#include "game/data/SKILL_LEVELUP_MODE.h"

class DataMgr;

// The saved progress of every skill the player has touched, in the order first touched.
struct SkillDataDic {
    IdOrderedMap<MySkillInfo> SkillDic;
};

// What one level of a skill brings, from the level tiers of AbilityEx.
struct SkillLvAtk {
    float atk = 0;       // attack gain, in the skill's AtkUnit for display
    int32_t reward = 0;  // the tier's diamond bonus
    int32_t boostLv = 0;  // the first level of the next tier
    float lvProgress = 0;  // how far into its tier the level is, 0 .. 1
};

// A purchase of levels: what it adds, what it costs (num x 1000^index), and whether the gold pays it.
struct SkillOffer {
    int32_t levels = 0;
    float gain = 0;
    NumUnitInfo price;
    int32_t bonus = 0;  // diamonds granted
    bool affordable = false;
};

// Skill progression: the player's progress per skill, kept as "SkillDic.json" (saved by DataMgr
// with the records after a change), the formulas that price levels, the hero's total attack and the cheapest next upgrade.
class SkillData {
public:
    // Loads the file; without one, progress starts empty (warning "SkillDic not found in  " + path).
    explicit SkillData(DataMgr& owner);

    SKILL_LEVELUP_MODE skillLevelUpMode = SKILL_LEVELUP_MODE::ONE;
    std::string SkillStr;

    const std::string& skillDicPath() const { return skillDicPath_; }
    const SkillDataDic& skillDataDic() const { return skillDataDic_; }
    DocumentSaveSlot& document() { return slot_; }

    // The stored record, or a fresh one (all 0) that is not stored.
    MySkillInfo getSkillInfo(int32_t skillID) const;
    // Stores the record (added at the end when new); the next save writes it.
    void saveSkillInfo(int32_t skillID, const MySkillInfo& info);

    MySkillAtk getAllSkillAtk() const;
    // The learnt skill whose next level is cheapest (a lower unit first); a fresh record (level 0)
    // when no skill has a level left to buy.
    MySkillInfo getTheMinCostSkillInfo() const;
    // The id of that skill, 0 when there is none.
    int32_t TheMinCostSkillId() const;

    // The formulas, over the AbilityEx tiers in file order (the tier of L: the first row whose
    // LvStart <= L <= LvEnd); a level in no tier gives 0.
    SkillLvAtk getSkillAtkByLv(const AbilityInfo& ability, int32_t lv) const;
    // The price of reaching lv from lv - 1 in the unit CostUnit, brought to one decimal.
    float getSkillCostByLv(const AbilityInfo& ability, int32_t lv) const;
    int32_t getSkillLvUpBonus(int32_t lv) const;

    // The offer of the next `levels` levels of a learnt skill (one level, unnormalised, for a skill
    // at level 0), as many as there are below the top level. For a learnt skill it also stores the
    // price of the next single level.
    SkillOffer GetOffer(const AbilityInfo& ability, int32_t levels);
    // Adds the offer's levels and attack and pays for it; returns the diamond bonus, which the caller
    // grants through the diamond reward page.
    int32_t BuyOffer(const AbilityInfo& ability, const SkillOffer& offer);

    // Learning a skill at level 0: at once when its LearnTime is below 1 (returns the bonus as
    // BuyOffer does), otherwise the countdown starts (returns 0).
    int32_t StartLearning(const AbilityInfo& ability);
    // Seconds until the learning ends (0 or less: due).
    int64_t LearnTimeLeft(const AbilityInfo& ability) const;
    // A watched video brings the end nearer by DataMgr.accelerateTime seconds; a learning it makes
    // due is finished at once.
    void AccelerateLearning(const AbilityInfo& ability);
    // Marks a due learning as waiting for the unlock; true when it did.
    bool FinishLearningIfDue(const AbilityInfo& ability);
    // Ends a finished learning by buying the first level; returns its bonus. Nothing happens unless
    // the skill waits for the unlock.
    int32_t Unlock(const AbilityInfo& ability);

    // The first level of a new player's first skill, as initFirstSkill grants it: its gain and
    // bonus from the tier holding level 1 alone, and the unrounded price of level 2.
    SkillLvAtk FirstLevel(const AbilityInfo& ability) const;
    float UnroundedCost(const AbilityInfo& ability, int32_t lv) const;

private:
    // Far above any unit the numbers reach, far below where unit arithmetic overflows.
    static constexpr int32_t kMostUnit = 1000;

    // Keeps the loaded records within what the formulas can work with (each change logged).
    void CheckLoaded();
    const std::vector<AbilityExInfo>& Tiers() const;
    const AbilityExInfo* TierOf(int32_t lv) const;
    // The tier holding a level, with the product of the BaseVal of the tiers listed before it.
    struct LevelTier {
        const AbilityExInfo* tier = nullptr;
        float below = 1;
    };
    LevelTier TierWith(int32_t lv) const;
    static SkillLvAtk AtkIn(const AbilityInfo& ability, int32_t lv, const LevelTier& at);
    static int32_t LvUpBonusIn(int32_t lv, const AbilityExInfo& tier);
    static float UnroundedCostIn(const AbilityInfo& ability, int32_t lv, const AbilityExInfo& tier, float costPower);
    // One decimal, halves to even.
    static float RoundedTenth(float price);
    MySkillInfo& Stored(int32_t skillID);
    // The learning is over: the skill waits for the unlock.
    void Finish(const AbilityInfo& ability, MySkillInfo& record);
    void Save();
    void RaiseRefresh() const;

    // The sum over the levels an offer holds, kept per skill and count: the skills screen asks for
    // every row's offer on each change of gold, while the level it starts from changes far less often.
    struct PricedLevels {
        int32_t id, levels, lv;  // the skill, the count, and the level the offer starts above
        int32_t baseCost, baseAtk, costUnit;  // the row it was priced from
        SkillOffer offer;  // all but affordable
        NumUnitInfo next;  // the price of the level after lv
        mpz_class cost;    // offer.price as gold, which every drawing of the row compares with the gold
    };
    const PricedLevels& Price(const AbilityInfo& ability, int32_t lv, int32_t levels);
    // The costs above for a given GlobalData::CostPower(), which pricing many levels reads once.
    float UnroundedCost(const AbilityInfo& ability, int32_t lv, float costPower) const;
    float RoundedCost(const AbilityInfo& ability, int32_t lv, float costPower) const;

    DataMgr& owner_;
    std::string skillDicPath_;
    SkillDataDic skillDataDic_;
    DocumentSaveSlot slot_;
    mutable std::vector<AbilityExInfo> tiers_;
    // Read with the tiers, for levels 0 to the highest LvEnd (when that is below kTabledLevels):
    // the index of the tier a walk in the table's order finds first for the level, or -1; and the
    // products that walk makes, belows_[i] over the tiers before i (belows_.back() over them all).
    // The skills screen and the bot ask for the tiers of every row's level many times a second.
    static constexpr int32_t kTabledLevels = 1 << 16;
    mutable std::vector<int16_t> tierAt_;
    mutable std::vector<float> belows_;
    mutable bool tabled_ = false;  // tierAt_ holds every level from 0 up; else levels are walked
    mutable bool tiersRead_ = false;
    std::vector<PricedLevels> priced_;
};
