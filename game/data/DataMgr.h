#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/storage/BackgroundWriter.h"
#include "engine/storage/Prefs.h"
#include "game/core/SingletonComponent.h"
#include "game/data/AccountData.h"
#include "game/data/CharacterData.h"
#include "game/data/DeviceSettingData.h"
#include "game/data/NumUnitInfo.h"
#include "game/data/PrefsSaveSlot.h"
#include "game/data/ShopData.h"
#include "game/data/SkillData.h"

// Everything the player keeps between runs: the character record (gold, chapter, stage), the
// account record (diamonds), skill progress and boosts, all in the key-value store and committed
// together, so that no save holds a purchase without its price or the other way round; the skill
// and boost documents are also mirrored to their files whenever the saves go to the disk (written on
// a thread of their own, so the game does not wait for them; a fault there is taken up by the next
// save that goes to the disk). Every change of gold or diamonds is told on the event bus.
//
// What changed is saved at the end of its frame, and then at most once a second while changes go
// on, so a crash of the game loses at most a second of play and a frame of purchases costs one
// write. Those saves stay in the operating system's hands; every minute (when something was saved)
// and whenever the application pauses, resumes or quits, the save waits for the disk, so a power
// loss costs at most a minute. Nothing is written while nothing changes. The store is backed
// up at start and every five minutes of play. A save that fails is tried again a second later; the
// first failure is logged and raises EID_SaveFailed with the reason, and the next save that works
// logs that saving works again.
class DataMgr : public SingletonComponent<DataMgr> {
public:
    static constexpr const char* kTypeName = "DataMgr";
    static constexpr double kSaveSeconds = 1;
    static constexpr double kFlushSeconds = 60;
    static constexpr double kBackupSeconds = 300;
    static constexpr double kBoostSeconds = 10;

    int32_t atkMultiple = 1;  // the product of the running boosts' multipliers
    bool isVibrateOn = true;
    std::string costPower;
    int32_t accelerateTime = 0;  // seconds of learning a video removes
    int32_t adPowerDouble = 0;
    int32_t SIGN_TIME_COUNT = 86400;
    bool IS_KEEP_HOLDING = false;  // the battle taps by itself while set
    int32_t ClickCountPerSec = 0;
    int64_t dateTime = 0;  // the epoch of every seconds count: 1970-01-01 00:00:00 UTC
    std::vector<int32_t> itemIDList;

    // Loads everything, starts the boost timer and the periodic save, grants the first skill.
    void Init() override;
    void Dispose() override;

    void LoadOnDevice();
    // Saves everything and waits for the disk; throws when the save fails.
    void SaveOnDevice();
    // Starts the character over (the account, skills and boosts stay) and quits.
    void ClearDataCache();
    // The stored progress has been replaced (a pasted save): what is in memory is never saved
    // again, so the next start loads the stored progress.
    void ProgressReplaced();

    CharacterData& GetCharacterData();
    AccountData& GetAccountData();
    // Declared and never made: always nullptr.
    DeviceSettingData* GetDeviceSettingData() { return nullptr; }
    SkillData& GetSkillData() { return *skillData_; }
    ShopData& GetShopData() { return *shopData_; }
    bool initialized() const { return initialized_; }

    // Adds title x 1000^unit (a negative title pays).
    void AddGold(float title, int32_t unit);
    // Adds a digit text; anything else throws std::invalid_argument quoting it.
    void AddGold(std::string_view amount);
    void AddGold(const mpz_class& amount);
    static std::string GetFloatGold(float title, int32_t unit, bool isTrim);
    const mpz_class& GoldValue();
    // Whether the gold pays title x 1000^unit: the same amount AddGold(-title, unit) takes, so no
    // purchase judged affordable can leave the gold below zero.
    bool CanPay(float title, int32_t unit);
    std::string GetCurrentGold();
    // The hero's attack per second as digit text, at least "1".
    std::string GetCurrentAtk() const;
    std::string GetCurrentDps() const;

    void AddFreeDiamond(int32_t amount);
    std::string GetTotalDiamond();
    int32_t GetTotalDiamondInt();

    int32_t getCurStageLevel() { return GetCharacterData().CurStageLevel; }
    void setCurStageLevel(int32_t level) {
        GetCharacterData().CurStageLevel = level;
        recordsChanged_ = true;
    }
    // A record was changed in place: the next save writes it.
    void MarkChanged() { recordsChanged_ = true; }
    int32_t getCurSelectedChapterID() { return GetCharacterData().CurSelectedChapterID; }
    // The stage counted through every chapter before this one (the Monster level of its wall): what an
    // ability's NeedStage asks for, so that the next chapter's stage 1 locks nothing again.
    int32_t getStageOverall();
    // The chapter after the current one; 0 when this is the last.
    int32_t getNextChapterID();
    // Moves the character to stage 1 of the next chapter; false, changing nothing, after the last.
    bool EnterNextChapter();

    bool getVibrate();
    void setVibrate(bool on);
    // Large numbers in scientific notation rather than letters; switching it rewrites what is shown.
    bool getScientificNotation();
    void setScientificNotation(bool on);

    static NumUnitInfo converCostAndUnit(float num, int32_t unit);
    static std::string getUnit(int32_t unit);

    // Starts or extends the boost of an ADMultipleItem row.
    void AddShopItem(int32_t itemId);
    // Recomputes atkMultiple from the running boosts and drops the expired ones.
    void ShopItemUpdate();
    void initFirstSkill();

    void DispachGoldEvent(int sign, const std::string& amount);
    void DispachFreeDiamondEvent(int32_t amount);

    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // What a save that goes to the disk does with the files: hands them to the disk thread, or
    // also waits for them (the application going away, a copy of the save being made).
    enum class Files { Behind, Awaited };
    // Writes what changed (everything, with always) in one transaction; with Flush::Now it then
    // brings the files up to it. Throws when the transaction fails, or a file write (this one's,
    // when awaited, else an earlier one's) failed.
    void Save(eng::Prefs::Flush flush, bool always, Files files = Files::Behind);
    // Save, with a failure reported as the class comment says and the game going on.
    void SaveGuarded(eng::Prefs::Flush flush, bool always, std::string_view why, Files files = Files::Behind);
    void ReportSaveFault(std::string_view why, const std::exception& fault);
    bool HasChanges() const;
    // Waits for the file writes handed over, if any; a file that failed is behind again, and the
    // fault waits for the next save that goes to the disk.
    void SettleFiles();
    bool FilesBehind();
    void BackUpGuarded();
    // The records are gone while saved documents are there: a reset the log must tell.
    void WarnOfLostRecords();
    static std::optional<CharacterData> ReadCharacter(const nlohmann::ordered_json& doc);

    std::optional<CharacterData> characterData_;
    std::optional<AccountData> accountData_;
    PrefsSaveSlot characterSlot_{"_characterData"};
    PrefsSaveSlot accountSlot_{"_accountData"};
    std::unique_ptr<SkillData> skillData_;
    std::unique_ptr<ShopData> shopData_;
    // Gold lives here as a number between changes; the record's text is written from it when read.
    mpz_class gold_;
    bool goldTextStale_ = false;
    std::string accountSaved_;  // the account text last committed in this run
    bool recordsChanged_ = false;
    bool unflushed_ = false;  // saved since the last save that waited for the disk
    bool flushFailed_ = false;  // the last save that was to wait for the disk failed
    double nextSave_ = 0;     // the game time before which changes wait
    bool saveFailing_ = false;
    bool initialized_ = false;
    // The disk thread's file writes. fileFault_ is set there and read here only after files_.Wait();
    // it is declared first, as files_ waits for its writes when it goes.
    std::exception_ptr fileFault_;
    std::exception_ptr fileFaultUntold_;  // taken from fileFault_, thrown by the next save to the disk
    bool filesHanded_ = false;            // writes handed over since the last wait
    eng::BackgroundWriter files_;
    eng::Subscription boostTimer_;
    eng::Subscription flushTimer_;
    eng::Subscription backupTimer_;
};
