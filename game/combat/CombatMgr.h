#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"
#include "game/combat/BattleField.h"
#include "game/combat/ChapterBanner.h"
#include "game/combat/CombatChapterData.h"
#include "game/core/CoreEvent.h"
#include "game/core/SingletonComponent.h"

class Enemy;
class Fighter;
class Player;
struct MonsterInfo;
struct SkillInfo;

namespace eng {
class GameObject;
}

// Runs the battle: the chapter's waves, the hero, one wall per wave, the active fighters sorted
// along the line, the gold for each kill and the teardown of dying walls. It also runs the tap
// speed-up every frame of a battle.
class CombatMgr : public SingletonComponent<CombatMgr> {
public:
    static constexpr const char* kTypeName = "CombatMgr";
    // The hero's victory pose follows each kill after this many seconds.
    static constexpr double kVictoryDelay = 0.3;
    // How long the "chapter complete" banner stands before the curtain falls on the next chapter.
    static constexpr double kChapterBannerSeconds = 3.0;

    CombatMgr();
    ~CombatMgr() override;

    bool IsInited = false;
    bool IsInBattle = false;
    float combatChapterExp = 0;
    float combatExpMax = 100;
    int32_t curCombatPlayerLevel = 1;
    float curStageExpPerMonster = 0;
    std::unique_ptr<CombatChapterData> curChapterData;
    std::deque<int32_t> NeedDespawn;

    // Tap speed-up settings and state.
    float RRAME_DETECTION = 0;
    float MAX_ATK_SPEED = 0;
    float PLAYER_INIT_ATKSPEED = 0;
    float KEEP_REFRESHING_CD = 0;
    float CLICK_TOINCREASE_SPEED = 0;
    float FRAME_REDUCTION_SPEED = 0;
    float STAGE_ONE_SPEED = 0;
    float STAGE_TWO_SPEED = 0;
    float STAGE_THREE_SPEED = 0;
    std::vector<std::pair<float, float>> clickToIncreaseSpeedDic;  // in the order written
    int32_t clickCount = 0;
    float keepRefreshingCD = 0;
    float frameDetection = 0;

    Player* player() const { return player_.get(); }
    const std::vector<Enemy*>& deadEnemies() const { return deadEnemies_; }
    BattleField* battleField() const { return battleField_.get(); }
    const std::vector<Fighter*>& allActiveFighter() const { return *allActiveFighter_; }
    // Whether the auto-tap repeat is running.
    bool autoTapping() const { return !_clickDis.disposed(); }

    void Init() override;
    void StartCombat();
    void EndCombat();
    void Dispose() override;
    void Update() override;

    void InitPlayerMgr();
    const std::string& GetSceneID() const;
    bool CheckNeedSpawnEnemy() const { return allActiveFighter_->size() < 2; }
    void SpawnWaveEnemy();
    void SpawnEnemy(const MonsterInfo& info, eng::Vec3 position, bool isFaceLeft, int32_t enemyLevel);
    // The kill: gold, off the line, the hero's victory pose 0.3 s later.
    void Remove(Enemy* enemy);
    void DelayInvoke();
    void DeadRemove(Enemy* enemy);
    void UpdateSortActiveFighter();
    void SetMainCameraFollow(eng::GameObject* hero);
    bool CheckBattleEnd() const { return false; }
    // The chapter's waves are used up: the banner, then the next chapter at its first stage with its
    // own backdrop. After the last chapter the hero stays on the line.
    void FinishChapter();
    const ChapterBanner& chapterBanner() const { return chapterBanner_; }

    // EID_BattleSelectSkill: the hero learns the skill, and it is saved.
    void OnRecieveNewSkill(const FrameWork::CoreEvent<SkillInfo>& e);
    // The hero learns the saved combat skills again (auras come back); unknown ids are left out.
    void RestoreCombatSkills();
    // Up to three skills of the pool (Skill ids) the hero does not hold, in a seeded random order.
    std::vector<SkillInfo> SkillOffers(const std::vector<int32_t>& pool) const;
    // At the next CombatSkillStages stage the battle opens the pick page once.
    void CheckSkillPick();

    void InitClickSpeedUpConfig();
    void ClickSpeedUp();
    void calcuPalyerSpeed();

private:
    void InitWaves();
    void InitPreloadRes();
    void InitSkillPools();
    void InitBattleField();
    void StopAutoTap();
    void Tap();
    // Hands a disposed wall back to the enemy pool.
    void Recycle(Enemy* enemy);
    void NextChapter();
    void OnChapterSceneLoaded();
    // The last chapter's last wall is broken: it comes again, and the banner says so once a battle.
    void ReachEndOfRoad();

    std::unique_ptr<Player> player_;
    std::shared_ptr<std::vector<Fighter*>> allActiveFighter_;
    std::vector<Enemy*> deadEnemies_;
    // Every wall handed out by the pool and not yet handed back: on the line or dying.
    std::vector<std::unique_ptr<Enemy>> spawned_;
    std::unique_ptr<BattleField> battleField_;
    eng::Subscription _clickDis;
    ChapterBanner chapterBanner_;
    bool changingChapter_ = false;
    bool endOfRoadShown_ = false;
    bool listening_ = false;
    bool pickStagesReported_ = false;
};
