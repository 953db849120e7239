/*
 * Holds the player's progress in memory, applies changes to gold, diamonds, stages and boosts, and
 * saves them. Init loads the records and starts the timers, and only then may the guarded saves
 * write. Changes set recordsChanged_ or mark a document as having work; LateUpdate commits them to
 * the store soon after, and a slower timer flushes the store to disk and brings the document files
 * up to it. Gold is kept as a big integer in gold_, and its text in the character record is
 * rewritten only when the record is asked for.
 */
#include "game/data/DataMgr.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <limits>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/WriteFault.h"
#include "game/config/ADMultipleItemInfo.h"
#include "game/config/ChapterInfo.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GlobalData.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/core/GameSettings.h"
#include "game/data/CostAndUnit.h"
#include "game/data/DigitText.h"
#include "game/data/LargeNumberModel.h"
#include "game/data/OfflineDate.h"
#include "game/data/SavedRange.h"

using FrameWork::ConfigMgr;
using FrameWork::CoreEvent;
using FrameWork::ECoreEventType;
using FrameWork::EventMgr;

namespace {

// Throws when the store is not open. SaveGuarded and BackUpGuarded catch that and report it;
// elsewhere it reaches the caller.
eng::Prefs& Store() {
    eng::Prefs* prefs = eng::Engine::Get().prefs();
    if (!prefs) throw std::logic_error("the key-value store is not open");
    return *prefs;
}

int64_t SecondsNow() { return eng::Engine::Get().clock().SecondsNow(); }

double GameTime() { return eng::Engine::Get().time().time(); }

// Diamonds stay far enough below the int range that the paid and free ones add up safely.
constexpr int32_t kMostDiamonds = 1'000'000'000;

const FrameWork::ConfigRow* ChapterRow(int32_t chapterID) { return ConfigMgr::Instance().getLine(chapterID, "Chapter"); }

// The stages the character's chapter has; without its row, any stage from 1.
int32_t StageCount(int32_t chapterID) {
    const FrameWork::ConfigRow* row = ChapterRow(chapterID);
    // The floor of 1 means every step in CarryIntoLaterChapters lowers the stage. INT32_MAX stands
    // for no known end, so no stage counts as past it.
    return row ? std::max(ConfigMgr::DicToObject<ChapterInfo>(*row).StageCount, 1) : INT32_MAX;
}

// Chapters follow one another by id.
int32_t NextChapterID(int32_t chapterID) {
    // The first test keeps chapterID + 1 from overflowing. The result 0 means there is no next
    // chapter.
    return chapterID < INT32_MAX && ChapterRow(chapterID + 1) ? chapterID + 1 : 0;
}

// A stage saved past its chapter's end (a save from before the chapters went on) is where the battle
// would have taken the player: on into the chapters after it.
void CarryIntoLaterChapters(std::string_view record, CharacterData& character) {
    const int32_t chapter = character.CurSelectedChapterID;
    const int32_t stage = character.CurStageLevel;
    // With chapters of 10 stages each, stage 25 of chapter 1001 becomes 15 of 1002 and then 5 of
    // 1003. When no later chapter exists the loop stops with the stage still too high, and
    // CheckLoaded clamps it afterwards.
    while (true) {
        const int32_t count = StageCount(character.CurSelectedChapterID);
        const int32_t next = NextChapterID(character.CurSelectedChapterID);
        if (character.CurStageLevel <= count || next == 0) break;
        character.CurStageLevel -= count;
        character.CurSelectedChapterID = next;
    }
    if (character.CurSelectedChapterID == chapter) return;
    eng::log::Warning("saved data " + std::string(record) + ": CurStageLevel " + std::to_string(stage) +
                      " is past the end of chapter " + std::to_string(chapter) + ", carried on to stage " +
                      std::to_string(character.CurStageLevel) + " of chapter " +
                      std::to_string(character.CurSelectedChapterID));
}

void CheckLoaded(CharacterData& character, mpz_class& gold) {
    constexpr std::string_view record = "\"_characterData\"";
    // The number and its text are reset together, because goldTextStale_ is false at this point
    // and nothing would rewrite the text from gold_.
    if (gold < 0) {
        eng::log::Warning("saved data " + std::string(record) + ": Gold " + character.Gold + " is out of range, kept as 0");
        gold = 0;
        character.Gold = "0";
    }
    // Must run before the clamp: clamping first would cut the stage to the chapter's end and leave
    // nothing to carry on.
    CarryIntoLaterChapters(record, character);
    SavedRange::Clamp(record, "CurStageLevel", character.CurStageLevel, 1, StageCount(character.CurSelectedChapterID));
    SavedRange::Clamp(record, "CombatSkillPicks", character.CombatSkillPicks, 0, std::numeric_limits<int32_t>::max());
}

void CheckLoaded(AccountData& account) {
    constexpr std::string_view record = "\"_accountData\"";
    // With both at their limit the total is 2,000,000,000, still below the int32_t maximum of
    // 2,147,483,647.
    SavedRange::Clamp(record, "PayedDiamond", account.PayedDiamond, 0, kMostDiamonds);
    SavedRange::Clamp(record, "FreeDiamond", account.FreeDiamond, 0, kMostDiamonds);
}

LargeNumberModel::Notation NotationOf(bool scientific) {
    return scientific ? LargeNumberModel::Notation::Scientific : LargeNumberModel::Notation::Letters;
}

}  // namespace

void DataMgr::Init() {
    dateTime = 0;
    accountData_ = AccountData{};
    // Both documents must exist before LoadOnDevice, which looks at them when no character record
    // was usable.
    skillData_ = std::make_unique<SkillData>(*this);
    shopData_ = std::make_unique<ShopData>();
    atkMultiple = 1;
    SIGN_TIME_COUNT = 86400;
    LoadOnDevice();
    IS_KEEP_HOLDING = false;
    itemIDList.clear();
    // Set only after loading, since SaveGuarded and LateUpdate take it as proof that memory holds
    // the player's records.
    initialized_ = true;
    recordsChanged_ = unflushed_ = flushFailed_ = saveFailing_ = false;
    // Forgetting the last account text makes the next record save write the account whatever it
    // holds.
    accountSaved_.clear();
    nextSave_ = 0;
    BackUpGuarded();
    eng::Scheduler& scheduler = eng::Engine::Get().scheduler();
    // Run once directly so that atkMultiple reflects the saved boosts without waiting for the
    // timer's first turn.
    ShopItemUpdate();
    boostTimer_ = scheduler.Every(kBoostSeconds, [this] { ShopItemUpdate(); }).AddTo(gameObject());
    flushTimer_ = scheduler.Every(kFlushSeconds, [this] {
        // FilesBehind comes last because it may wait for file writes; the cheaper tests spare that
        // wait when a save is due already.
        if (unflushed_ || HasChanges() || FilesBehind()) SaveGuarded(eng::Prefs::Flush::Now, true, "periodic save");
    }).AddTo(gameObject());
    backupTimer_ = scheduler.Every(kBackupSeconds, [this] { BackUpGuarded(); }).AddTo(gameObject());
    costPower = GlobalData::GetValue("CostPower");
    accelerateTime = GlobalData::ADAbilityLearnTime();
    adPowerDouble = GlobalData::ADPowerDouble();
    ClickCountPerSec = GlobalData::Keep_holding_times();
    initFirstSkill();
    SingletonComponent<DataMgr>::Init();
}

// Stops the timers but leaves initialized_ set, so the save in OnDestroy can still write.
void DataMgr::Dispose() {
    boostTimer_.Dispose();
    flushTimer_.Dispose();
    backupTimer_.Dispose();
    SingletonComponent<DataMgr>::Dispose();
}

std::optional<CharacterData> DataMgr::ReadCharacter(const nlohmann::ordered_json& doc) {
    CharacterData data = doc.get<CharacterData>();
    // Called only for its exception; LoadOnDevice parses the text again to fill gold_.
    DigitText::Parse(data.Gold);  // a record whose gold is no number is unusable
    return data;
}

void DataMgr::LoadOnDevice() {
    GameSettings::DropMalformed(Store());
    // Called for its side effect of filling isVibrateOn.
    getVibrate();
    LargeNumberModel::SetNotation(NotationOf(GameSettings::Get(Store(), GameSettings::kScientific)));
    // Filled only when the slot hands over a record that ReadCharacter accepts. Moving its
    // contents out below does not empty the optional, so the later test still tells whether a
    // record was loaded.
    std::optional<CharacterData> character;
    characterSlot_.Load([&](const nlohmann::ordered_json& doc) { character = ReadCharacter(doc); });
    characterData_ = character ? std::move(*character) : CharacterData{};
    gold_ = DigitText::Parse(characterData_->Gold);
    goldTextStale_ = false;
    // Runs after gold_ is parsed, since it may correct the number, its text and the stage
    // together.
    CheckLoaded(*characterData_, gold_);

    std::optional<AccountData> account;
    accountSlot_.Load([&](const nlohmann::ordered_json& doc) { account = doc.get<AccountData>(); });
    accountData_ = account ? *account : AccountData{};
    CheckLoaded(*accountData_);
    if (!character) WarnOfLostRecords();
}

void DataMgr::WarnOfLostRecords() {
    if (characterSlot_.Exists()) return;  // there, only unusable: the load has logged that
    for (DocumentSaveSlot* document : {&skillData_->document(), &shopData_->document()}) {
        if (!document->Exists()) continue;
        eng::log::Warning("no character record in '" + eng::Engine::Get().prefs()->file().string() + "' beside the saved '" +
                          document->file().string() + "': gold, chapter and stage start over");
        // One warning is enough, even when both documents exist.
        return;
    }
}

// Unlike SaveGuarded, this lets a failure reach the caller, and it returns only after the file
// writes have finished.
void DataMgr::SaveOnDevice() { Save(eng::Prefs::Flush::Now, true, Files::Awaited); }

// Covers what has not been committed to the store yet; a commit still waiting for its flush is
// tracked by unflushed_.
bool DataMgr::HasChanges() const {
    return recordsChanged_ || skillData_->document().HasWork() || shopData_->document().HasWork();
}

// Works in two stages: commit the changed records and documents to the store, then, for an
// immediate flush only, bring the document files up to date. With always set, the character and
// account records are included even if nothing marked them changed. Throws on failure.
void DataMgr::Save(eng::Prefs::Flush flush, bool always, Files files) {
    DocumentSaveSlot* documents[] = {&skillData_->document(), &shopData_->document()};
    const bool records = always || recordsChanged_;
    bool changed = records;
    for (const DocumentSaveSlot* document : documents) changed = changed || document->HasWork();
    if (changed) {
        std::string characterText, accountText;
        if (records) {
            // GetCharacterData writes pending gold into the record's text first, so the text saved
            // below carries the current amount.
            CharacterData& character = GetCharacterData();
            // Stamped on each save that includes the records, so it tells when they were last
            // written.
            character.OfflineRecord = OfflineDate::Format(eng::Engine::Get().clock().Now());
            characterText = SavedText(character);
            accountText = SavedText(GetAccountData());
        }
        eng::Prefs& prefs = Store();
        // The records and both documents go into one commit. The flags below change only after it
        // returns, so a commit that throws leaves the changes marked and a later save tries them
        // again.
        prefs.Commit([&] {
            if (records) {
                characterSlot_.WriteIn(prefs, characterText);
                // Diamonds change far less often than gold: an account record the store already
                // holds is left as it is.
                if (accountText != accountSaved_) accountSlot_.WriteIn(prefs, accountText);
            }
            for (DocumentSaveSlot* document : documents) document->WriteIn(prefs);
        }, flush);
        recordsChanged_ = false;
        // Without records, accountText is empty and must not replace the remembered text, or the
        // next record save would write the account needlessly.
        if (records) accountSaved_ = std::move(accountText);
        unflushed_ = flush == eng::Prefs::Flush::Later;
        for (DocumentSaveSlot* document : documents) document->Committed();
    }
    // The files only mirror the store, which loading prefers: they are brought up to it when the
    // store goes to the disk, and a power loss that damages one costs nothing the store keeps.
    if (flush != eng::Prefs::Flush::Now) return;
    SettleFiles();  // a write that failed is handed over again
    for (DocumentSaveSlot* document : documents) {
        // Remembers that work was handed to files_, so that SettleFiles knows there is something
        // to wait for.
        filesHanded_ = filesHanded_ || document->FileBehind();
        document->WriteFileBehind(files_, fileFault_);
    }
    if (files == Files::Awaited) SettleFiles();
    // Thrown last, so a fault from an earlier file write does not stop this save's commit or
    // hand-over. The exchange clears it, so each fault is thrown once.
    if (fileFaultUntold_) std::rethrow_exception(std::exchange(fileFaultUntold_, nullptr));
}

// Waits for the file writes handed over and collects their result. fileFault_ is looked at only
// after the wait, when the writes are done. The fault is kept in fileFaultUntold_ until a Save
// throws it; an earlier one still untold is not replaced.
void DataMgr::SettleFiles() {
    if (!filesHanded_) return;
    files_.Wait();
    filesHanded_ = false;
    if (!fileFault_) return;
    if (!fileFaultUntold_) fileFaultUntold_ = fileFault_;
    fileFault_ = nullptr;
    // Which file failed is in the fault's text; both are written again, which is harmless.
    skillData_->document().FileFailed();
    shopData_->document().FileFailed();
}

// Settles first, so a write that has just failed counts as behind and the periodic save picks it
// up.
bool DataMgr::FilesBehind() {
    SettleFiles();
    return skillData_->document().FileBehind() || shopData_->document().FileBehind();
}

void DataMgr::SaveGuarded(eng::Prefs::Flush flush, bool always, std::string_view why, Files files) {
    if (!initialized_) return;  // nothing loaded: saving would put defaults over the player's records
    // Set before the attempt, so a failing save is also held back for kSaveSeconds instead of
    // running every frame.
    nextSave_ = GameTime() + kSaveSeconds;
    try {
        Save(flush, always, files);
    } catch (const std::exception& e) {
        // A flush that failed is tried again as one: the files wait for it.
        flushFailed_ = flushFailed_ || flush == eng::Prefs::Flush::Now;
        ReportSaveFault(why, e);
        return;
    }
    // Only a successful immediate flush clears this; until then LateUpdate keeps asking for one.
    if (flush == eng::Prefs::Flush::Now) flushFailed_ = false;
    if (saveFailing_) eng::log::Info("DataMgr: saving works again");
    saveFailing_ = false;
}

// Once per run of failures: a full disk fails every second, and the log and the player need to
// hear it once.
void DataMgr::ReportSaveFault(std::string_view why, const std::exception& fault) {
    if (saveFailing_) return;
    saveFailing_ = true;
    eng::log::Error("DataMgr " + std::string(why) + " failed: " + fault.what() + "; trying again every second");
    EventMgr::DispatchEvent(CoreEvent<std::string>(ECoreEventType::EID_SaveFailed, eng::WriteFaultReason(fault)));
}

// A failed backup is logged and nothing more: it neither stops Init nor counts as a failing save.
void DataMgr::BackUpGuarded() {
    try {
        Store().BackUp();
    } catch (const std::exception& e) {
        eng::log::Error(std::string("DataMgr backup failed: ") + e.what());
    }
}

void DataMgr::ClearDataCache() {
    characterData_ = CharacterData{};
    // The number and the stale mark are reset along with the record; otherwise the next
    // GetCharacterData would write the old gold into the new record.
    gold_ = 0;
    goldTextStale_ = false;
    recordsChanged_ = false;
    characterSlot_.Clear();
    eng::Engine::Get().RequestQuit();
}

// Freezes saving so that the state in memory cannot be written over the replaced progress by the
// timers, LateUpdate or the pause, quit and destroy saves. Init turns saving on again.
void DataMgr::ProgressReplaced() {
    boostTimer_.Dispose();
    flushTimer_.Dispose();
    backupTimer_.Dispose();
    initialized_ = false;
}

// Gives the record with its Gold text brought up to date. The text is refreshed only here, so a
// reference kept across AddGold shows the old amount until this is called again.
CharacterData& DataMgr::GetCharacterData() {
    if (!characterData_) {
        characterData_ = CharacterData{};
        gold_ = 0;
    }
    if (goldTextStale_) {
        characterData_->Gold = DigitText::Write(gold_);
        goldTextStale_ = false;
    }
    return *characterData_;
}

AccountData& DataMgr::GetAccountData() {
    if (!accountData_) accountData_ = AccountData{};
    return *accountData_;
}

void DataMgr::AddGold(float title, int32_t unit) { AddGold(LargeNumberModel::GetFloatGoldValue(title, unit)); }

void DataMgr::AddGold(std::string_view amount) { AddGold(DigitText::Parse(amount)); }

// The other two overloads end here. A negative amount pays; the balance is not checked, and CanPay
// answers whether it suffices.
void DataMgr::AddGold(const mpz_class& amount) {
    // Makes sure the record exists before adding: creating it later would set gold_ back to 0 and
    // lose the amount.
    GetCharacterData();
    gold_ += amount;
    goldTextStale_ = true;
    const int sign = sgn(amount);
    // Adding zero needs no save, though the refresh event is still sent.
    if (sign != 0) recordsChanged_ = true;
    DispachGoldEvent(sign, sign == 0 ? std::string("0") : DigitText::Write(amount));
}

// A gain or a payment raises its own event, and the skill refresh follows in every case, zero
// included.
void DataMgr::DispachGoldEvent(int sign, const std::string& amount) {
    if (sign > 0) EventMgr::DispatchEvent(CoreEvent<std::string>(ECoreEventType::EID_RewardGold, amount));
    if (sign < 0) EventMgr::DispatchEvent(CoreEvent<std::string>(ECoreEventType::EID_PayGold, amount));
    EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_REFRESH_UISKILL, 0));
}

std::string DataMgr::GetFloatGold(float title, int32_t unit, bool isTrim) {
    return LargeNumberModel::GetFloatGold(title, unit, isTrim);
}

const mpz_class& DataMgr::GoldValue() {
    GetCharacterData();
    return gold_;
}

// Compares whole big integers, not the rounded text on show; having exactly the price is enough.
bool DataMgr::CanPay(float title, int32_t unit) { return GoldValue() >= LargeNumberModel::GetFloatGoldValue(title, unit); }

std::string DataMgr::GetCurrentGold() { return LargeNumberModel::GetAbbreviationNumber(GoldValue()); }

std::string DataMgr::GetCurrentAtk() const {
    const MySkillAtk total = skillData_->getAllSkillAtk();
    std::string atk = GetFloatGold(total.atk, total.unit, true);
    // The attack shown is at least 1, even when the skills add up to nothing.
    return atk == "0" ? "1" : atk;
}

std::string DataMgr::GetCurrentDps() const {
    return LargeNumberModel::GetAbbreviationNumber(GetCurrentAtk()) + "/s";
}

int32_t DataMgr::getStageOverall() {
    const FrameWork::ConfigRow* row = ChapterRow(getCurSelectedChapterID());
    // The chapter's row turns the stage into a monster level; without a row the stage number
    // itself serves.
    return row ? ConfigMgr::DicToObject<ChapterInfo>(*row).MonsterLevel(getCurStageLevel()) : getCurStageLevel();
}

int32_t DataMgr::getNextChapterID() { return NextChapterID(getCurSelectedChapterID()); }

bool DataMgr::EnterNextChapter() {
    const int32_t next = getNextChapterID();
    // After the last chapter the record stays untouched and the caller gets false.
    if (next == 0) return false;
    CharacterData& character = GetCharacterData();
    character.CurSelectedChapterID = next;
    character.CurStageLevel = 1;
    recordsChanged_ = true;
    return true;
}

void DataMgr::AddFreeDiamond(int32_t amount) {
    GetAccountData().FreeDiamond += amount;
    // Zero neither asks for a save nor raises an event.
    if (amount != 0) recordsChanged_ = true;
    DispachFreeDiamondEvent(amount);
}

void DataMgr::DispachFreeDiamondEvent(int32_t amount) {
    if (amount > 0) EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_RewardFreeDiamond, amount));
    // The amount keeps its sign: paying 5 diamonds sends -5.
    if (amount < 0) EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_PayFreeDiamond, amount));
}

std::string DataMgr::GetTotalDiamond() { return std::to_string(GetTotalDiamondInt()); }

int32_t DataMgr::GetTotalDiamondInt() {
    const AccountData& account = GetAccountData();
    return account.PayedDiamond + account.FreeDiamond;
}

bool DataMgr::getVibrate() {
    isVibrateOn = GameSettings::Get(Store(), GameSettings::kVibrate);
    return isVibrateOn;
}

// Goes to the store directly, apart from the record saves.
void DataMgr::setVibrate(bool on) {
    isVibrateOn = on;
    GameSettings::Set(Store(), GameSettings::kVibrate, on);
}

bool DataMgr::getScientificNotation() {
    return LargeNumberModel::GetNotation() == LargeNumberModel::Notation::Scientific;
}

// The notation changes before the events go out, so a listener that formats a number then gets the
// new form. The payment event carries \"0\" because nothing is paid; it only prompts a redraw.
void DataMgr::setScientificNotation(bool on) {
    LargeNumberModel::SetNotation(NotationOf(on));
    GameSettings::Set(Store(), GameSettings::kScientific, on);
    // Every number on show is written again in the new form.
    EventMgr::DispatchEvent(CoreEvent<std::string>(ECoreEventType::EID_PayGold, "0"));
    EventMgr::DispatchEvent(CoreEvent<int>(ECoreEventType::EID_REFRESH_UISKILL, 0));
    EventMgr::DispatchEvent(CoreEvent<MySkillAtk>(ECoreEventType::EID_REFRESH_PLAYERATK, skillData_->getAllSkillAtk()));
}

NumUnitInfo DataMgr::converCostAndUnit(float num, int32_t unit) { return CostAndUnit::converCostAndUnit(num, unit); }

std::string DataMgr::getUnit(int32_t unit) { return CostAndUnit::getUnit(unit); }

void DataMgr::AddShopItem(int32_t itemId) {
    const auto row = ConfigMgr::DicToObject<ADMultipleItemInfo>(ConfigMgr::Instance().getLine(std::to_string(itemId), "ADMultipleItem"));
    ShopItemInfo item;
    item.itemID = itemId;
    item.COUNTDOWN_TIME = row.Time;
    item.isActive = true;
    // The start time is clock seconds, the same clock ShopItemUpdate measures the remaining time
    // against.
    item.itemActiveTime = SecondsNow();
    item.atkMultiple = row.Multiple;
    shopData_->saveShopItemInfo(itemId, item);
    // Applies the new multiplier at once instead of at the next timer turn.
    ShopItemUpdate();
}

// Rebuilds the attack multiplier from the running boosts and drops the ended ones. Boosts
// multiply: 2 and 3 running together give 6, up to the cap. The attack event is sent even if
// nothing changed.
void DataMgr::ShopItemUpdate() {
    itemIDList.clear();
    const int64_t now = SecondsNow();
    int64_t multiple = 1;
    for (const auto& [id, boost] : shopData_->shopDataDic().ShopDic) {
        // An inactive entry neither counts nor is removed.
        if (!boost.isActive) continue;
        if (boost.LeftAt(now) > 0) {
            // Each multiplier is at most ShopData::kMostMultiple: the product stays within 64 bits.
            multiple = std::min<int64_t>(multiple * boost.atkMultiple, ShopData::kMostMultiple);
        } else {
            itemIDList.push_back(boost.itemID);
        }
    }
    // Removal waits until the loop is over, so the dictionary is not changed while it is being
    // walked.
    for (const int32_t id : itemIDList) shopData_->removeShopItemInfo(id);
    atkMultiple = static_cast<int32_t>(multiple);
    EventMgr::DispatchEvent(CoreEvent<MySkillAtk>(ECoreEventType::EID_REFRESH_PLAYERATK, skillData_->getAllSkillAtk()));
}

void DataMgr::initFirstSkill() {
    MySkillInfo record = skillData_->getSkillInfo(1001);
    // A skill already learnt ends the method, so the first level's diamonds are not paid again at
    // each start.
    if (record.skillLv > 0) return;
    const auto ability = ConfigMgr::DicToObject<AbilityInfo>(ConfigMgr::Instance().getLine(1001, "Ability"));
    record.skillLv = 1;
    record.isGet = true;
    record.learnTime = 0;
    record.costUnit = ability.CostUnit;
    const SkillLvAtk first = skillData_->FirstLevel(ability);
    record.curAtk = first.atk;
    // The cost of level 2 is normalised before it is stored, so the number and its unit index
    // belong together: 1,500 in unit 0 is kept as 1.5 in unit 1.
    const NumUnitInfo next = converCostAndUnit(skillData_->UnroundedCost(ability, 2), ability.CostUnit);
    record.nextLvUpCost = next.num;
    record.newxtLvUpUnit = next.index;
    skillData_->saveSkillInfo(1001, record);
    AddFreeDiamond(first.reward);
}

// Commits changes at most once per kSaveSeconds. With nothing to save nextSave_ stays in the past,
// so the first change after a quiet spell is saved in the same frame.
void DataMgr::LateUpdate() {
    if (!initialized_ || GameTime() < nextSave_) return;
    // After a failed flush a full immediate save is repeated even without new changes, because the
    // disk still lacks the earlier ones.
    if (flushFailed_) {
        SaveGuarded(eng::Prefs::Flush::Now, true, "save");
    } else if (HasChanges()) {
        SaveGuarded(eng::Prefs::Flush::Later, false, "save");
    }
}

// Waits for the file writes, so they are finished before control returns to the platform.
void DataMgr::OnApplicationPause(bool) { SaveGuarded(eng::Prefs::Flush::Now, true, "save on pause", Files::Awaited); }

void DataMgr::OnApplicationQuit() { SaveGuarded(eng::Prefs::Flush::Now, true, "save on quit", Files::Awaited); }

void DataMgr::OnDestroy() {
    // Must come before initialized_ is cleared, as SaveGuarded does nothing without it. The timers
    // are stopped afterwards because their callbacks use this object.
    SaveGuarded(eng::Prefs::Flush::Now, true, "save on destroy", Files::Awaited);
    boostTimer_.Dispose();
    flushTimer_.Dispose();
    backupTimer_.Dispose();
    initialized_ = false;
}
