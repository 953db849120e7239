/*
 * Keeps the player's skill records and works out their attack, prices, purchases and timed
 * learning. Level figures come from the tiers of the AbilityEx table, read once and indexed by
 * level. GetOffer prices the next levels through a cache, and BuyOffer applies such an offer to
 * the record and the gold. Timed learning runs from StartLearning through Finish to Unlock, which
 * makes the purchase. The learnTime field holds the stage: a positive start time while learning,
 * -1 when ready to unlock, 0 otherwise. Changes are made in memory and marked on the slot, whose
 * callback builds the text from the live map.
 */
#include "game/data/SkillData.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "game/assets/FileSystem.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GlobalData.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/CostAndUnit.h"
#include "game/data/DataMgr.h"
#include "game/data/LargeNumberModel.h"
#include "game/data/SavedIdMap.h"
#include "game/data/SavedRange.h"

using FrameWork::ConfigMgr;
using FrameWork::CoreEvent;
using FrameWork::ECoreEventType;
using FrameWork::EventMgr;

namespace {

int64_t SecondsNow() { return eng::Engine::Get().clock().SecondsNow(); }

}  // namespace

SkillData::SkillData(DataMgr& owner)
    : owner_(owner),
      skillDicPath_(FileSystem::GetAndroidDocumentsPath() + "SkillDic.json"),
      slot_(skillDicPath_, [this, text = SavedIdMap::Text<MySkillInfo>("SkillDic")]() mutable {
          return text(skillDataDic_.SkillDic);
      }) {
    SavedIdMap::Load(slot_, "SkillDic", "SkillDic not found in  ", skillDataDic_.SkillDic);
    CheckLoaded();
}

void SkillData::CheckLoaded() {
    int32_t top = 0;
    for (const AbilityExInfo& tier : Tiers()) top = std::max(top, tier.LvEnd);
    // Without tiers no level can be priced; a level must still leave room for the next one.
    if (top == 0) top = INT32_MAX - 1;
    const int64_t now = SecondsNow();
    bool changed = false;
    for (auto& [id, record] : skillDataDic_.SkillDic) {
        const std::string name = "SkillDic.json skill " + std::to_string(id);
        changed |= SavedRange::Clamp(name, "skillLv", record.skillLv, 0, top);
        // -1 waits for the unlock; a start after now is a clock set back, which must not lengthen it.
        changed |= SavedRange::Clamp(name, "learnTime", record.learnTime, int64_t{-1}, now);
        changed |= SavedRange::Clamp(name, "curAtk", record.curAtk, 0.0f, FLT_MAX);
        changed |= SavedRange::Clamp(name, "nextLvUpCost", record.nextLvUpCost, 0.0f, FLT_MAX);
        changed |= SavedRange::Clamp(name, "newxtLvUpUnit", record.newxtLvUpUnit, 0, kMostUnit);
        // The unit of a skill's attack is its row's CostUnit; a skill the table lost keeps any sane one.
        const FrameWork::ConfigRow* row = ConfigMgr::Instance().getLine(id, "Ability");
        const int32_t unit = row ? ConfigMgr::DicToObject<AbilityInfo>(*row).CostUnit : kMostUnit;
        // The row's unit is itself clamped first, so a table value outside 0 .. kMostUnit cannot
        // give this range an end below its start or above the highest unit.
        changed |= SavedRange::Clamp(name, "costUnit", record.costUnit, 0, std::clamp(unit, 0, kMostUnit));
    }
    if (changed) Save();
}

MySkillInfo SkillData::getSkillInfo(int32_t skillID) const {
    const MySkillInfo* stored = skillDataDic_.SkillDic.Find(skillID);
    return stored ? *stored : MySkillInfo{};
}

void SkillData::saveSkillInfo(int32_t skillID, const MySkillInfo& info) {
    skillDataDic_.SkillDic.Put(skillID, info);
    Save();
}

// Adds a default record for an id not seen before, so even asking for an offer can grow the map.
// The insertion alone does not mark the slot; callers save once they change the record.
MySkillInfo& SkillData::Stored(int32_t skillID) {
    if (MySkillInfo* stored = skillDataDic_.SkillDic.Find(skillID)) return *stored;
    return skillDataDic_.SkillDic.Put(skillID, MySkillInfo{});
}

void SkillData::Save() { slot_.MarkChanged(); }

MySkillAtk SkillData::getAllSkillAtk() const {
    MySkillAtk total;
    int32_t maxId = 0;
    for (const auto& [id, record] : skillDataDic_.SkillDic) {
        maxId = std::max(maxId, id);
        if (record.costUnit < total.unit - 2) continue;  // too small to matter
        if (record.costUnit < total.unit) {
            total.atk += record.curAtk * 0.001f;
            continue;
        }
        // Each unit is worth 1000 of the one below, so the running total is scaled down before the
        // larger record joins it. A total of 500 in unit 1 meeting 2 in unit 3 passes here twice,
        // becomes 0.0005 and ends as 2.0005 in unit 3.
        for (int32_t u = total.unit; u < record.costUnit; ++u) total.atk *= 0.001f;
        total.atk += record.curAtk;
        total.unit = record.costUnit;
    }
    // Applied once to the sum, so the multiplier covers every skill counted and never reaches the
    // stored curAtk values.
    total.atk *= static_cast<float>(owner_.atkMultiple);
    // A skill of a higher unit with little or no attack yet (one being learnt) leaves a total below
    // 1 in its unit, which one decimal would round away.
    const NumUnitInfo normal = CostAndUnit::converDownAndUp(total.atk, total.unit);
    total.atk = normal.num;
    total.unit = normal.index;
    // The action list comes from the skill with the highest id, whatever its level. Without
    // records there is no row to look up and the default link stays.
    if (maxId == 0) return total;
    // Progress outlives content: a skill the table no longer has must not stop the attack total.
    if (const FrameWork::ConfigRow* row = ConfigMgr::Instance().getLine(maxId, "Ability")) {
        total.actionLink = ConfigMgr::DicToObject<AbilityInfo>(*row).ActionLink;
    } else {
        eng::log::Warning("Ability " + std::to_string(maxId) + " not found: the hero keeps action list " +
                          std::to_string(total.actionLink));
    }
    return total;
}

MySkillInfo SkillData::getTheMinCostSkillInfo() const {
    const int32_t id = TheMinCostSkillId();
    return id ? getSkillInfo(id) : MySkillInfo{};
}

// Returns 0 when no skill qualifies. It compares the next prices kept in the records, which
// GetOffer brings up to date, and does not price anything itself.
int32_t SkillData::TheMinCostSkillId() const {
    int32_t bestId = 0;
    const MySkillInfo* best = nullptr;
    for (const auto& [id, record] : skillDataDic_.SkillDic) {
        // Only learnt skills below the top level have a next level to buy.
        if (record.skillLv < 1 || !TierOf(record.skillLv + 1)) continue;
        // The unit decides before the number: 900 in unit 1 is cheaper than 1.2 in unit 2. Both
        // comparisons are strict, so of equal prices the first in the map's order wins.
        const bool cheaper = !best || record.newxtLvUpUnit < best->newxtLvUpUnit ||
                             (record.newxtLvUpUnit == best->newxtLvUpUnit && record.nextLvUpCost < best->nextLvUpCost);
        if (cheaper) {
            bestId = id;
            best = &record;
        }
    }
    return bestId;
}

// Reads the table on the first call and keeps the result, even an empty one, so later changes to
// the table are not seen. Besides the tiers it prepares two lookups for TierWith: the tier of each
// level and the product of the BaseVals before each tier.
const std::vector<AbilityExInfo>& SkillData::Tiers() const {
    if (tiersRead_) return tiers_;
    if (const FrameWork::ConfigTable* table = ConfigMgr::Instance().getTable("AbilityEx"))
        for (const auto& [key, row] : *table) tiers_.push_back(ConfigMgr::DicToObject<AbilityExInfo>(row));
    tiersRead_ = true;
    int32_t highest = -1;
    // Entry i is the product of the BaseVals of the tiers before i, and one more entry holds the
    // product of them all. BaseVals 2 and 3 give 1, 2, 6.
    belows_.assign(1, 1.0f);
    for (const AbilityExInfo& tier : tiers_) {
        highest = std::max(highest, tier.LvEnd);
        belows_.push_back(belows_.back() * static_cast<float>(tier.BaseVal));
    }
    // The index has one int16_t per level, so it is built only while the highest level stays under
    // kTabledLevels and every tier number fits that type.
    if (highest >= kTabledLevels || tiers_.size() > INT16_MAX) return tiers_;  // walked, then
    // Levels no tier covers keep -1. Without tiers highest is still -1, which makes the index
    // empty.
    tierAt_.assign(static_cast<size_t>(highest + 1), -1);
    // Backwards, so that where tiers overlap the first in the table's order is the one kept.
    for (size_t i = tiers_.size(); i-- > 0;)
        for (int32_t lv = std::max(tiers_[i].LvStart, 0); lv <= tiers_[i].LvEnd; ++lv)
            tierAt_[static_cast<size_t>(lv)] = static_cast<int16_t>(i);
    tabled_ = true;
    return tiers_;
}

// Finds the first tier in the table's order that covers lv, with the product of the BaseVals
// before it. The index and the walk must give the same answer; for a level in no tier both return
// a null tier and the product of all BaseVals.
SkillData::LevelTier SkillData::TierWith(int32_t lv) const {
    const std::vector<AbilityExInfo>& tiers = Tiers();
    // Negative levels cannot index the vector, so they take the walk even when the index exists.
    if (tabled_ && lv >= 0) {
        const int16_t i = static_cast<size_t>(lv) < tierAt_.size() ? tierAt_[static_cast<size_t>(lv)] : -1;
        if (i < 0) return {nullptr, belows_.back()};
        return {&tiers[static_cast<size_t>(i)], belows_[static_cast<size_t>(i)]};
    }
    LevelTier at;
    for (const AbilityExInfo& tier : tiers) {
        if (tier.LvStart <= lv && lv <= tier.LvEnd) {
            at.tier = &tier;
            return at;
        }
        at.below *= static_cast<float>(tier.BaseVal);
    }
    return at;
}

const AbilityExInfo* SkillData::TierOf(int32_t lv) const { return TierWith(lv).tier; }

// The tier in at must not be null; callers test it first. Attack grows per tier, not per level:
// with BaseAtk 2000 and BaseVals 2 and 3, a level in the second tier gives 2 * 2 * 3 = 12. The
// tier's first level is multiplied by ExVal on top, so an ExVal of 5 makes it 60.
SkillLvAtk SkillData::AtkIn(const AbilityInfo& ability, int32_t lv, const LevelTier& at) {
    const AbilityExInfo& tier = *at.tier;
    SkillLvAtk result;
    result.atk = static_cast<float>(ability.BaseAtk) / 1000.0f * at.below * static_cast<float>(tier.BaseVal);
    if (lv == tier.LvStart) result.atk *= static_cast<float>(tier.ExVal);
    result.reward = tier.Reward;
    result.boostLv = tier.LvEnd + 1;
    // Runs from 0 at the tier's first level to just under 1 at its last: level 15 in a tier of 11
    // .. 20 gives 4 / 10 = 0.4. As lv lies within the tier, the divisor is at least 1.
    result.lvProgress = static_cast<float>(lv - tier.LvStart) / static_cast<float>(tier.LvEnd - tier.LvStart + 1);
    return result;
}

SkillLvAtk SkillData::getSkillAtkByLv(const AbilityInfo& ability, int32_t lv) const {
    const LevelTier at = TierWith(lv);
    return at.tier ? AtkIn(ability, lv, at) : SkillLvAtk{};
}

// The price grows with every level by costPower, and the first level of a tier costs BaseVal times
// as much. BaseCost 5000 at power 1.1 makes level 2 cost 5 * 1.21 = 6.05, or 12.1 if it opens a
// tier with BaseVal 2.
float SkillData::UnroundedCostIn(const AbilityInfo& ability, int32_t lv, const AbilityExInfo& tier, float costPower) {
    float price = static_cast<float>(ability.BaseCost) / 1000.0f * std::pow(costPower, static_cast<float>(lv));
    if (lv == tier.LvStart) price *= static_cast<float>(tier.BaseVal);
    return price;
}

// A level outside every tier costs 0. That means not for sale, not free, so callers that choose or
// sell levels have to check the tier as well.
float SkillData::UnroundedCost(const AbilityInfo& ability, int32_t lv, float costPower) const {
    const AbilityExInfo* tier = TierOf(lv);
    return tier ? UnroundedCostIn(ability, lv, *tier, costPower) : 0;
}

float SkillData::UnroundedCost(const AbilityInfo& ability, int32_t lv) const {
    return UnroundedCost(ability, lv, GlobalData::CostPower());
}

float SkillData::RoundedTenth(float price) {
    // The default rounding mode of nearbyint rounds halves to even.
    return static_cast<float>(std::nearbyint(static_cast<double>(price) * 10.0) / 10.0);
}

float SkillData::RoundedCost(const AbilityInfo& ability, int32_t lv, float costPower) const {
    return RoundedTenth(UnroundedCost(ability, lv, costPower));
}

float SkillData::getSkillCostByLv(const AbilityInfo& ability, int32_t lv) const {
    return RoundedCost(ability, lv, GlobalData::CostPower());
}

int32_t SkillData::LvUpBonusIn(int32_t lv, const AbilityExInfo& tier) { return lv == tier.LvStart ? tier.Reward : 0; }

int32_t SkillData::getSkillLvUpBonus(int32_t lv) const {
    const AbilityExInfo* tier = TierOf(lv);
    return tier ? LvUpBonusIn(lv, *tier) : 0;
}

// Leaves out the BaseVals of earlier tiers, so it agrees with getSkillAtkByLv at level 1 when the
// tier holding that level comes first in the table. Only atk and reward are filled in.
SkillLvAtk SkillData::FirstLevel(const AbilityInfo& ability) const {
    const AbilityExInfo* tier = TierOf(1);
    if (!tier) return {};
    SkillLvAtk first;
    first.atk = static_cast<float>(ability.BaseAtk) / 1000.0f * static_cast<float>(tier->BaseVal);
    if (tier->LvStart == 1) {
        first.atk *= static_cast<float>(tier->ExVal);
        first.reward = tier->Reward;
    }
    return first;
}

SkillOffer SkillData::GetOffer(const AbilityInfo& ability, int32_t levels) {
    MySkillInfo& record = Stored(ability.Id);
    SkillOffer offer;
    // A skill not yet owned is offered as its first level alone, whatever number was asked for,
    // and its record is left without a next price.
    if (record.skillLv == 0) {
        offer.levels = 1;
        offer.gain = getSkillAtkByLv(ability, 1).atk;
        offer.price.num = getSkillCostByLv(ability, 1);
        offer.price.index = ability.CostUnit;
        offer.price.unitStr = CostAndUnit::getUnit(ability.CostUnit);
        offer.bonus = getSkillLvUpBonus(1);
        offer.affordable = owner_.CanPay(offer.price.num, offer.price.index);
        return offer;
    }
    const PricedLevels& priced = Price(ability, record.skillLv, levels);
    offer = priced.offer;
    // Worked out on every call and not cached with the price, because the gold changes while the
    // price stands. At the top level the offer has no levels and counts as not affordable.
    offer.affordable = offer.levels > 0 && owner_.GoldValue() >= priced.cost;
    const NumUnitInfo& next = priced.next;
    // Every drawing of a row asks for its offer; the record changes only when the price it keeps does.
    if (record.nextLvUpCost != next.num || record.newxtLvUpUnit != next.index) {
        record.nextLvUpCost = next.num;
        record.newxtLvUpUnit = next.index;
        Save();
    }
    return offer;
}

// Keeps one row per skill and number of levels. A row is reused while the level and the ability's
// cost, attack and unit still match; otherwise it is priced afresh and overwritten in place, so
// buying levels does not make the cache grow.
const SkillData::PricedLevels& SkillData::Price(const AbilityInfo& ability, int32_t lv, int32_t levels) {
    const auto row = std::find_if(priced_.begin(), priced_.end(), [&](const PricedLevels& p) {
        return p.id == ability.Id && p.levels == levels;
    });
    if (row != priced_.end() && row->lv == lv && row->baseCost == ability.BaseCost && row->baseAtk == ability.BaseAtk &&
        row->costUnit == ability.CostUnit)
        return *row;
    PricedLevels priced{ability.Id, levels, lv, ability.BaseCost, ability.BaseAtk, ability.CostUnit, {}, {}, {}};
    SkillOffer& offer = priced.offer;
    // Levels past the last tier are not for sale: they would cost and add nothing.
    float price = 0;
    const float costPower = GlobalData::CostPower();  // a lookup by name: once, not per level
    // Stops early at the end of the tiers: from level 4, with the last tier ending at 7, a request
    // for 10 adds levels 5, 6 and 7 and offers 3.
    for (int32_t at = lv + 1; offer.levels < levels; ++at, ++offer.levels) {
        // One walk of the tiers per level serves its attack, its price and its bonus.
        const LevelTier tier = TierWith(at);
        if (!tier.tier) break;
        offer.gain += AtkIn(ability, at, tier).atk;
        // Each level is rounded before it is added, so a bulk price is built from the same tenths
        // the levels cost one by one.
        price += RoundedTenth(UnroundedCostIn(ability, at, *tier.tier, costPower));
        offer.bonus += LvUpBonusIn(at, *tier.tier);
    }
    offer.price = CostAndUnit::converCostAndUnit(price, ability.CostUnit);
    // The price of the single next level, whatever number was asked for. GetOffer writes it to the
    // record, where the search for the cheapest skill reads it.
    priced.next = CostAndUnit::converCostAndUnit(RoundedCost(ability, lv + 1, costPower), ability.CostUnit);
    priced.cost = LargeNumberModel::GetFloatGoldValue(offer.price.num, offer.price.index);
    if (row != priced_.end()) return *row = std::move(priced);
    return priced_.emplace_back(std::move(priced));
}

// Applies the offer as given: affordable is not consulted, and the levels are added to whatever
// the record holds now, so an offer must be used before the skill's level changes. The bonus is
// only returned, not credited here.
int32_t SkillData::BuyOffer(const AbilityInfo& ability, const SkillOffer& offer) {
    MySkillInfo& record = Stored(ability.Id);
    // The stored attack is the sum of the gains of all levels bought, not the attack of the
    // current level.
    record.curAtk += offer.gain;
    owner_.AddGold(-offer.price.num, offer.price.index);
    record.skillLv += offer.levels;
    record.isGet = true;
    record.learnTime = 0;
    record.costUnit = ability.CostUnit;
    Save();
    // Comes after the record is updated, because getAllSkillAtk reads the records to work out the
    // total it sends.
    EventMgr::DispatchEvent(CoreEvent<MySkillAtk>(ECoreEventType::EID_REFRESH_PLAYERATK, getAllSkillAtk()));
    RaiseRefresh();
    return offer.bonus;
}

// A skill without a learning time is bought at once. Otherwise only the start is noted: gold,
// level and attack wait for Unlock, so there is no bonus to return yet.
int32_t SkillData::StartLearning(const AbilityInfo& ability) {
    if (ability.LearnTime <= 0) return BuyOffer(ability, GetOffer(ability, 1));
    MySkillInfo& record = Stored(ability.Id);
    record.learnTime = SecondsNow();
    record.costUnit = ability.CostUnit;
    Save();
    RaiseRefresh();
    return 0;
}

// LearnTime 600 started at 1000 leaves 400 at 1200; a due learning gives 0 or less. The result has
// a meaning only while learnTime is a positive start, which FinishLearningIfDue checks first.
int64_t SkillData::LearnTimeLeft(const AbilityInfo& ability) const {
    return ability.LearnTime + getSkillInfo(ability.Id).learnTime - SecondsNow();
}

void SkillData::AccelerateLearning(const AbilityInfo& ability) {
    MySkillInfo& record = Stored(ability.Id);
    if (record.learnTime <= 0) return;
    // Moving the start back shortens the wait without a field of its own: in the same example an
    // accelerateTime of 300 makes the start 700 and leaves 100.
    const int64_t start = record.learnTime - owner_.accelerateTime;
    // A start at or below 0 cannot be kept (0 reads as "not learning", -1 as "learnt"), and on any
    // clock past the first hours of 1970 such a learning is due anyway: it finishes.
    if (start <= 0 || ability.LearnTime + start - SecondsNow() <= 0) {
        Finish(ability, record);
        return;
    }
    record.learnTime = start;
    Save();
}

// Can be asked repeatedly: it returns true once per learning, since Finish sets learnTime to -1
// and the next call stops at the first test.
bool SkillData::FinishLearningIfDue(const AbilityInfo& ability) {
    MySkillInfo& record = Stored(ability.Id);
    if (record.learnTime <= 0 || LearnTimeLeft(ability) > 0) return false;
    Finish(ability, record);
    return true;
}

// Ends the wait only. Level, attack and gold stay as they are until Unlock, and no refresh event
// is raised from here.
void SkillData::Finish(const AbilityInfo& ability, MySkillInfo& record) {
    record.learnTime = -1;
    record.costUnit = ability.CostUnit;
    Save();
}

int32_t SkillData::Unlock(const AbilityInfo& ability) {
    MySkillInfo& record = Stored(ability.Id);
    if (record.learnTime != -1) return 0;
    // Cleared before the purchase, so a second call finds no -1 and returns 0 instead of buying
    // another level.
    record.learnTime = 0;
    record.costUnit = ability.CostUnit;
    Save();
    const int32_t bonus = BuyOffer(ability, GetOffer(ability, 1));
    RaiseRefresh();
    return bonus;
}

void SkillData::RaiseRefresh() const {
    EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_REFRESH_UISKILL, 0));
}
