/*
 * Runs a battle from preloading to teardown: it owns the hero, the enemies, the wave queue and the
 * level's state machine, and moves them on once per frame. Init prepares data and pools,
 * InitPlayerMgr adds the hero, and StartCombat switches the machine to its wave state. An enemy
 * passes from the active list to the dead list and then back to the object pool, while spawned_
 * owns it throughout. An empty wave queue leads either to the next chapter's scene or to the last
 * wall again. Taps raise the hero's attack speed, which decays and resets in ClickSpeedUp.
 */
#include "game/combat/CombatMgr.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "game/assets/ObjectPool.h"
#include "game/assets/ResMgr.h"
#include "game/assets/ResPoolMgr.h"
#include "game/combat/CombatData.h"
#include "game/combat/Enemy.h"
#include "game/combat/Player.h"
#include "game/combat/UnlimitedScrollSceneManager.h"
#include "game/config/ChapterInfo.h"
#include "game/combat/fsm/FSMStateID.h"
#include "game/combat/fsm/LevelFSMStateID.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GlobalData.h"
#include "game/config/MonsterInfo.h"
#include "game/config/SkillInfo.h"
#include "game/core/CoreEvent.h"
#include "game/core/ECoreEventType.h"
#include "game/core/EventMgr.h"
#include "game/data/DataMgr.h"
#include "game/skill/FxMgr.h"
#include "game/skill/SkillCaster.h"
#include "game/ui/EUIPageID.h"
#include "game/ui/UIMgr.h"

namespace {

// Up to seven significant digits without trailing zeros: 12.5 gives "12.5", where std::to_string
// would give "12.500000".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

// The pools a level fills before the hero arrives, with their copies made in advance.
constexpr std::pair<const char*, int> kLevelPools[] = {
    {"Monster_1001", 4}, {"Fx_break_Monster_1001", 4}, {"Fx_die_Monster_1001", 4}, {"Monster_1002", 4},
    {"Monster_1003", 4}, {"Fx_Finger_Touch", 10},      {"Fx_Fist_Hit", 10},        {"Fx_Foot_Hit", 10},
};

}  // namespace

CombatMgr::CombatMgr() : allActiveFighter_(std::make_shared<std::vector<Fighter*>>()) {}

CombatMgr::~CombatMgr() {
    // The listener is registered with a raw this, so it must not outlive the manager. listening_
    // keeps this from repeating a removal that Dispose has already made.
    if (listening_)
        FrameWork::EventMgr::RemoveEventListener<SkillInfo>(FrameWork::ECoreEventType::EID_BattleSelectSkill, this, &CombatMgr::OnRecieveNewSkill);
}

// Works once per battle: a second call does nothing until Dispose clears IsInited. The waves are
// read before the battle field is built, because creating the field enters the machine's first
// state at once.
void CombatMgr::Init() {
    if (IsInited) {
        eng::log::Info("CombatMgr.Init failed IsInited = True");
        return;
    }
    InitClickSpeedUpConfig();
    if (!listening_) {
        FrameWork::EventMgr::AddEventListener<SkillInfo>(FrameWork::ECoreEventType::EID_BattleSelectSkill, this, &CombatMgr::OnRecieveNewSkill);
        listening_ = true;
    }
    InitWaves();
    allActiveFighter_ = std::make_shared<std::vector<Fighter*>>();
    IsInited = true;
    deadEnemies_.clear();
    eng::log::Info("CombatMgr.Init");
    InitBattleField();
}

void CombatMgr::InitWaves() {
    // The action lists are read afresh from the tables this start-up loaded.
    CombatData::Reset();
    curChapterData = std::make_unique<CombatChapterData>();
    curChapterData->InitCombatChapterData(DataMgr::Instance().getCurSelectedChapterID());
    InitPreloadRes();
}

// The table reset and the chapter data come first in InitWaves; this part then requests the pools
// and effects the battle draws on.
void CombatMgr::InitPreloadRes() {
    FrameWork::ResPoolMgr& pools = FrameWork::ResPoolMgr::Instance();
    pools.InitPool("Hero_1001", 1);
    FxMgr::Instance().LoadResAsync_HPBars();
    for (const auto& [key, capacity] : kLevelPools) pools.InitPool(key, capacity);
    FxMgr::Instance().TryLoadAll();
    InitSkillPools();
}

void CombatMgr::InitSkillPools() {
    // Every combat skill's effects are made ready with the level: a skill may be learnt at any
    // moment of the battle, and a pool that is not ready yet gives nothing that frame.
    const FrameWork::ConfigTable* skills = FrameWork::ConfigMgr::Instance().getTable(FxMgr::SKILL_TABLE);
    if (!skills) return;
    FxMgr& fx = FxMgr::Instance();
    for (const auto& [key, row] : *skills) {
        const SkillInfo skill = FrameWork::ConfigMgr::DicToObject<SkillInfo>(row);
        fx.LoadResAsync_Skill(skill.Id);
        // An id of 0 in Buff1Id or Missile means the skill has none, so nothing is requested for
        // it.
        if (skill.Buff1Id != 0) fx.LoadResAsync_Buff(skill.Buff1Id);
        if (skill.Missile != 0) fx.LoadResAsync_SkillMissle(skill.Missile);
    }
    fx.LoadResAsync_WarningArrow();
}

void CombatMgr::InitBattleField() {
    battleField_ = std::make_unique<BattleField>();
    battleField_->Init();
}

void CombatMgr::InitClickSpeedUpConfig() {
    clickToIncreaseSpeedDic = GlobalData::Click_Toincrease_Speed();
    RRAME_DETECTION = GlobalData::Frame_detection();
    MAX_ATK_SPEED = GlobalData::Max_Attack_Speed();
    PLAYER_INIT_ATKSPEED = GlobalData::Initial_Attack_Speed();
    KEEP_REFRESHING_CD = GlobalData::Keep_Refreshing_CD();
    FRAME_REDUCTION_SPEED = GlobalData::Frame_Reduction_Speed();
    STAGE_ONE_SPEED = GlobalData::Stage_1_Speed();
    STAGE_TWO_SPEED = GlobalData::Stage_2_Speed();
    STAGE_THREE_SPEED = GlobalData::Stage_3_Speed();
    // The running countdowns start full; ClickSpeedUp counts them down and refills them from the
    // two configured values.
    keepRefreshingCD = KEEP_REFRESHING_CD;
    frameDetection = RRAME_DETECTION;
}

const std::string& CombatMgr::GetSceneID() const {
    // A static empty string lets the method return a reference even when there is no chapter data.
    static const std::string none;
    return curChapterData ? curChapterData->curChapterInfo.BGId : none;
}

void CombatMgr::StartCombat() {
    if (IsInBattle) {
        eng::log::Error("CombatMgr.IsInBattle:True");
        return;
    }
    IsInBattle = true;
    // The saved skills go to the hero before the wave state is entered, so he already has them
    // when the wave checks begin.
    RestoreCombatSkills();
    if (battleField_) battleField_->ChangeState(LevelFSMStateID::FSMStateLevelWave, true);
}

void CombatMgr::EndCombat() {
    IsInBattle = false;
    // The idle state has to be entered here, while the battle field still exists; Dispose below
    // drops it.
    if (battleField_) battleField_->ChangeState(LevelFSMStateID::FSMStateLevelIdle, true);
    FrameWork::ResMgr::Instance().LoadSceneAsync("Main", [] {});
    Dispose();
}

// Takes the battle down from its users to its resources. The fighter lists hold bare pointers, so
// enemies are disposed while spawned_ still owns them, and the pools go only after enemies, hero
// and battle field are finished with. The flags are reset as well, so Init can run again.
void CombatMgr::Dispose() {
    if (listening_) {
        FrameWork::EventMgr::RemoveEventListener<SkillInfo>(FrameWork::ECoreEventType::EID_BattleSelectSkill, this, &CombatMgr::OnRecieveNewSkill);
        listening_ = false;
    }
    IsInited = false;
    IsInBattle = false;
    StopAutoTap();
    // The hero is in this list too; the cast passes him over, and he is disposed separately below.
    for (auto it = allActiveFighter_->rbegin(); it != allActiveFighter_->rend(); ++it)
        if (auto* enemy = dynamic_cast<Enemy*>(*it)) enemy->Dispose();
    for (Enemy* enemy : deadEnemies_) enemy->Dispose();
    deadEnemies_.clear();
    // Destroys the enemies that were not recycled, so no list may still be used to reach them
    // after this.
    spawned_.clear();
    if (player_) player_->Dispose();
    player_.reset();
    allActiveFighter_ = std::make_shared<std::vector<Fighter*>>();
    if (battleField_) battleField_->Dispose();
    battleField_.reset();
    if (FrameWork::ResPoolMgr* pools = FrameWork::ResPoolMgr::Existing()) pools->Dispose();
    curChapterData.reset();
    endOfRoadShown_ = false;
    SingletonComponent<CombatMgr>::Dispose();
}

void CombatMgr::Update() {
    // Runs outside a battle too, since the machine also goes through the states that come before
    // StartCombat. Everything after the check below needs a battle in progress.
    if (battleField_) battleField_->OnUpdate();
    if (!IsInBattle) return;
    ClickSpeedUp();
    // By index, re-reading the count: a wall killed in the pass leaves the list at once.
    for (size_t i = 0; i < allActiveFighter_->size(); ++i) (*allActiveFighter_)[i]->Update();
    // Requests made by DeadRemove are carried out here, before the dead enemies are updated, so
    // that an enemy already returned to the pool gets no further update.
    while (!NeedDespawn.empty()) {
        const int32_t guid = NeedDespawn.front();
        NeedDespawn.pop_front();
        auto it = std::find_if(deadEnemies_.rbegin(), deadEnemies_.rend(), [guid](const Enemy* e) { return e->GUID == guid; });
        // An id with no matching dead enemy, such as one queued twice, is dropped.
        if (it == deadEnemies_.rend()) continue;
        Enemy* enemy = *it;
        // A reverse iterator's base() is one element further on, and stepping once first makes up
        // for it. For a match at index 1, it.base() is index 2 and std::next(it).base() is index
        // 1.
        deadEnemies_.erase(std::next(it).base());
        // Disposed while the manager still owns it; Recycle then hands the ownership to the pool,
        // after which the pointer must not be used here.
        enemy->Dispose();
        Recycle(enemy);
    }
    for (size_t i = 0; i < deadEnemies_.size(); ++i) deadEnemies_[i]->Update();
}

void CombatMgr::Recycle(Enemy* enemy) {
    auto it = std::find_if(spawned_.begin(), spawned_.end(), [enemy](const auto& owned) { return owned.get() == enemy; });
    if (it == spawned_.end()) return;
    // The move leaves an empty owner in spawned_, which the next line erases.
    FrameWork::ObjectPool<Enemy>::Despawn(std::move(*it));
    spawned_.erase(it);
}

void CombatMgr::InitPlayerMgr() {
    eng::log::Info("CombatMgr.InitPlayerMgr");
    player_ = std::make_unique<Player>();
    player_->isAutoFight = false;
    player_->curPos = {0, 0, 0};
    player_->Init();
    // The manager gives up its own list for the hero's, so both share one vector and see the same
    // spawns and removals. Enemies in the former list would be lost, so this has to run before the
    // first wave.
    allActiveFighter_ = player_->allActiveFighter;
    allActiveFighter_->push_back(player_.get());
    const MySkillAtk atk = DataMgr::Instance().GetSkillData().getAllSkillAtk();
    eng::log::Info("MainMenu RefreshPlayerAtk:" + Number(atk.atk) + std::to_string(atk.unit));
    FrameWork::EventMgr::DispatchEvent(FrameWork::CoreEvent<MySkillAtk>(FrameWork::ECoreEventType::EID_REFRESH_PLAYERATK, atk));
    UpdateSortActiveFighter();
    FxMgr::Instance().AddPlayerAudioSource(player_->SelfThis());
}

// Takes the next wave from the queue and stands its wall ahead of the hero. With an empty queue it
// starts the change of chapter if there is a next one, and otherwise asks ReachEndOfRoad for
// another wall.
void CombatMgr::SpawnWaveEnemy() {
    if (!curChapterData) {
        eng::log::Warning("curChapterData == null ");
        return;
    }
    if (curChapterData->MosterDataes.empty()) {
        eng::log::Warning("关卡结束。");
        if (DataMgr::Instance().getNextChapterID() != 0) {
            FinishChapter();
            return;
        }
        ReachEndOfRoad();
        // Still empty when the last stage has no usable row; then there is nothing to spawn.
        if (curChapterData->MosterDataes.empty()) return;
    }
    const MonsterData wave = curChapterData->MosterDataes.front();
    curChapterData->MosterDataes.pop_front();
    // Measured from where the hero stands now: at x = 40 an offset of 10 puts the wall at 50. The
    // positive offset also makes it face left, towards him.
    const eng::Vec3 position = (player_ ? player_->curPos : eng::Vec3{}) + eng::Vec3{wave.OffsetX, 0, 0};
    const MonsterInfo info =
        FrameWork::ConfigMgr::DicToObject<MonsterInfo>(FrameWork::ConfigMgr::Instance().getLine(curChapterData->curChapterInfo.MonsterLevel(wave.Level), "Monster"));
    // Stored before the event goes out, so a listener that reads the stage level finds the new
    // wave's.
    DataMgr::Instance().setCurStageLevel(wave.Level);
    FrameWork::EventMgr::DispatchEvent(FrameWork::CoreEvent<int>(FrameWork::ECoreEventType::EID_REFRESH_UISKILL, 0));
    SpawnEnemy(info, position, wave.OffsetX > 0, 1);
    UpdateSortActiveFighter();
    CheckSkillPick();
}

namespace {

// Gives an empty name for a chapter without a row.
std::string ChapterName(int32_t chapterID) {
    const FrameWork::ConfigRow* row = FrameWork::ConfigMgr::Instance().getLine(chapterID, "Chapter");
    return row ? FrameWork::ConfigMgr::DicToObject<ChapterInfo>(*row).Name : std::string();
}

}  // namespace

void CombatMgr::FinishChapter() {
    const int32_t next = DataMgr::Instance().getNextChapterID();
    // The queue stays empty while the banner is up, so a further spawn request can lead here
    // again; changingChapter_ keeps it from starting a second change.
    if (changingChapter_ || next == 0 || !battleField_) return;
    changingChapter_ = true;
    // The result state stops the wave checks and sends the hero to his idle pose.
    battleField_->ChangeState(LevelFSMStateID::FSMStateLevelResult, true);
    chapterBanner_.Show(curChapterData->curChapterInfo.Name, ChapterName(next));
    eng::Scheduler& scheduler = eng::Engine::Get().scheduler();
    scheduler.After(kChapterBannerSeconds, [this] { chapterBanner_.Cover(); }).AddTo(*this);
    // Waits out the curtain's 0.4 s fade after Cover, so the scene is replaced behind a full
    // curtain.
    scheduler.After(kChapterBannerSeconds + ChapterBanner::kCurtainSeconds, [this] { NextChapter(); }).AddTo(*this);
}

// Requeues the last stage's wall each time the queue runs out, but shows the banner only the first
// time. With a StageCount of 5, the entry added is level 5 at the usual offset. Without a stage or
// a Monster row it adds nothing, and SpawnWaveEnemy gives up.
void CombatMgr::ReachEndOfRoad() {
    const int32_t last = curChapterData->maxStageCount;
    if (last < 1 || !FrameWork::ConfigMgr::Instance().getLine(curChapterData->curChapterInfo.MonsterLevel(last), "Monster")) return;
    // No chapter comes after the last one: its last wall stands again, so the battle and its gold go on.
    curChapterData->MosterDataes.push_back({last, CombatChapterData::kWaveOffsetX});
    if (endOfRoadShown_ || !battleField_) return;
    endOfRoadShown_ = true;
    chapterBanner_.Show(curChapterData->curChapterInfo.Name, "");
    eng::Engine::Get().scheduler().After(kChapterBannerSeconds, [this] { chapterBanner_.Hide(); }).AddTo(*this);
}

void CombatMgr::NextChapter() {
    DataMgr& data = DataMgr::Instance();
    // The order matters: the saved chapter moves on first, the chapter data is then read for it,
    // and only after that does GetSceneID name the new backdrop.
    data.EnterNextChapter();
    curChapterData->InitCombatChapterData(data.getCurSelectedChapterID());
    FrameWork::ResMgr& res = FrameWork::ResMgr::Instance();
    res.LoadSceneAsync(GetSceneID(), [this, alive = lifeToken()] {
        // The load may finish after this component is gone, so the life token is tested before any
        // member is used.
        if (!alive.expired()) OnChapterSceneLoaded();
    });
}

void CombatMgr::OnChapterSceneLoaded() {
    // The old tiles copy the old backdrop: a new row is laid from the new scene's, under the hero.
    if (UnlimitedScrollSceneManager* scroll = UnlimitedScrollSceneManager::Existing()) scroll->Dispose();
    battleField_->InitCamera();
    // Set before SetMainCameraFollow below, which is what passes the hero to the scroll manager.
    UnlimitedScrollSceneManager::Instance().StartUnderCharacter = true;
    if (player_) SetMainCameraFollow(player_->SelfThis());
    chapterBanner_.Hide();
    // Cleared before the wave state is entered; otherwise FinishChapter would refuse to move on if
    // the new chapter's queue turned out empty.
    changingChapter_ = false;
    battleField_->ChangeState(LevelFSMStateID::FSMStateLevelWave, true);
    // The chapter's end sent the hero to his idle pose; when the victory pose after the last kill
    // came before it, nothing else would wake him. The new chapter opens as a battle does.
    if (player_) player_->ChangeState(FSMStateID::FSMStateBorn, true);
}

// The active list gets a bare pointer and spawned_ the ownership. The pointer has to be taken
// before the move, which leaves the local owner empty.
void CombatMgr::SpawnEnemy(const MonsterInfo& info, eng::Vec3 position, bool isFaceLeft, int32_t enemyLevel) {
    std::unique_ptr<Enemy> enemy = FrameWork::ObjectPool<Enemy>::Spawn();
    enemy->Init(info, enemyLevel, position, isFaceLeft, player_.get());
    enemy->Init();
    allActiveFighter_->push_back(enemy.get());
    spawned_.push_back(std::move(enemy));
}

// Takes a killed enemy out of the fight but keeps it alive: it moves to deadEnemies_, where Update
// goes on running it until DeadRemove asks for its return. The gold is worked out from its HPMax
// and unit, so a tougher wall pays more.
void CombatMgr::Remove(Enemy* enemy) {
    DataMgr::Instance().AddGold(enemy->enemyData->HPMax, enemy->GetUnit());
    std::erase(*allActiveFighter_, enemy);
    eng::Engine::Get().scheduler().After(kVictoryDelay, [this] { DelayInvoke(); }).AddTo(*this);
    UpdateSortActiveFighter();
    deadEnemies_.push_back(enemy);
}

void CombatMgr::DelayInvoke() {
    // The delay may outlast the hero, so he is checked again here.
    if (player_) player_->ChangeState(FSMStateID::FSMStateBorn, true);
}

// Only notes the id. The enemy may be calling from within its own update, so its disposal waits
// for the queue in Update.
void CombatMgr::DeadRemove(Enemy* enemy) { NeedDespawn.push_back(enemy->GUID); }

void CombatMgr::UpdateSortActiveFighter() { Fighter::SortActiveFighter(*allActiveFighter_); }

void CombatMgr::SetMainCameraFollow(eng::GameObject* hero) {
    if (battleField_) battleField_->SetMainCharacter(hero);
}

// Raises the attack speed by a step that depends on the current speed, up to MAX_ATK_SPEED. The
// last entry whose threshold has been reached wins: with 1 giving 0.2 and 2 giving 0.1, a speed of
// 2.5 rises to 2.6. If no threshold is reached, the step used before stays in force.
void CombatMgr::calcuPalyerSpeed() {
    if (!player_) return;
    const float s = player_->GetPlayerAtkSpeed();
    for (const auto& [threshold, step] : clickToIncreaseSpeedDic)
        if (threshold <= s) CLICK_TOINCREASE_SPEED = step;
    player_->SetPlayerAtkSpeed(std::min(MAX_ATK_SPEED, s + CLICK_TOINCREASE_SPEED));
}

void CombatMgr::Tap() {
    calcuPalyerSpeed();
    // Counted apart from the speed: ClickSpeedUp needs to know whether any tap fell within the
    // current window.
    clickCount += 1;
}

void CombatMgr::StopAutoTap() {
    _clickDis.Dispose();
    _clickDis = {};
}

// Handles one frame of tapping in two parts. Touches raise the speed and start or stop the
// repeating tap; after that the speed is reset, lowered or left alone, and the indicator follows
// it.
void CombatMgr::ClickSpeedUp() {
    if (!player_) return;
    eng::Engine& engine = eng::Engine::Get();
    const eng::Input& input = engine.input();
    if (input.touchCount() > 0) {
        bool tapped = false;
        for (const eng::Touch& touch : input.touches()) {
            if (touch.phase == eng::TouchPhase::Began) {
                // A tap on a control is the control's, not the hero's.
                if (input.IsPointerOverUI(touch.fingerId)) continue;
                Tap();
                tapped = true;
            } else if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) {
                // Any finger that lifts ends the repeating tap, and clearing tapped keeps a touch
                // that began earlier in this loop from starting it again.
                StopAutoTap();
                tapped = false;
            }
        }
        if (tapped) {
            DataMgr& data = DataMgr::Instance();
            // The timer starts only if none is running, and the rate must be above 0 because it is
            // divided by below: 5 taps per second give an interval of 0.2 s.
            if (data.IS_KEEP_HOLDING && !autoTapping() && data.ClickCountPerSec > 0) {
                _clickDis = engine.scheduler()
                                .Every(1.0 / data.ClickCountPerSec,
                                       [this] {
                                           // Holding can be switched off while the timer runs; its
                                           // ticks then do nothing.
                                           if (DataMgr::Instance().IS_KEEP_HOLDING) Tap();
                                       })
                                .AddTo(gameObject());
            } else if (!data.IS_KEEP_HOLDING && autoTapping()) {
                // Holding was switched off with the timer still running, so the next tap removes
                // it.
                StopAutoTap();
            }
        }
    }

    keepRefreshingCD -= engine.time().deltaTime();
    // Ends a window of KEEP_REFRESHING_CD seconds. A window without taps resets the speed and
    // hides the indicators; one with taps only clears the count. With 1 s windows, a single tap at
    // 0.3 s survives the end at 1 s and is reset at 2 s.
    if (keepRefreshingCD <= 0) {
        if (clickCount <= 0) {
            if (battleField_) battleField_->setScreenLevel(0);
            player_->ResetPlayerAtkSpeed();
        }
        clickCount = 0;
        keepRefreshingCD = KEEP_REFRESHING_CD;
        return;
    }
    // Until the first tap of a window the speed neither decays nor changes the indicator.
    if (clickCount <= 0) return;
    frameDetection -= 1;
    if (frameDetection <= 0) {
        frameDetection = RRAME_DETECTION;
        // Every RRAME_DETECTION frames the speed loses one step but does not fall below the
        // initial speed. With 10 frames and a step of 0.1, 1.5 becomes 1.4 after ten such frames.
        player_->SetPlayerAtkSpeed(std::max(PLAYER_INIT_ATKSPEED, player_->GetPlayerAtkSpeed() - FRAME_REDUCTION_SPEED));
    }
    const float s = player_->GetPlayerAtkSpeed();
    // Below the first stage the indicator stays as it is; it goes out when a window passes without
    // taps.
    if (!battleField_ || s < STAGE_ONE_SPEED) return;
    // Tested from the highest stage down, since a speed past stage three also passes the lower
    // two.
    battleField_->setScreenLevel(s >= STAGE_THREE_SPEED ? 3 : s >= STAGE_TWO_SPEED ? 2 : 1);
}

void CombatMgr::OnRecieveNewSkill(const FrameWork::CoreEvent<SkillInfo>& e) {
    if (!player_) return;
    Skill::SkillCaster::Instance().AddSkill(*player_, e.Data().Id);
    std::vector<int32_t>& saved = DataMgr::Instance().GetCharacterData().CombatSkills;
    // The saved list is rebuilt from the skills the hero really holds, so it matches whatever
    // AddSkill made of the new one.
    saved.clear();
    for (const Skill::SkillEntity& skill : player_->SkillEntities()) saved.push_back(skill.ConfigInfo.Id);
    DataMgr::Instance().MarkChanged();
}

void CombatMgr::RestoreCombatSkills() {
    if (!player_) return;
    FrameWork::ConfigMgr& config = FrameWork::ConfigMgr::Instance();
    for (int32_t id : DataMgr::Instance().GetCharacterData().CombatSkills) {
        if (!config.getLine(id, FxMgr::SKILL_TABLE)) {
            eng::log::Warning("saved data \"_characterData\": CombatSkills names " + std::to_string(id) +
                              ", which has no row in the Skill table: left out");
            // The saved list itself is not changed here; the unknown id drops out when
            // OnRecieveNewSkill next rewrites it.
            continue;
        }
        Skill::SkillCaster::Instance().AddSkill(*player_, id);
    }
}

// Picks up to three different skills at random from the pool, leaving out those the hero holds and
// ids without a row. A pool of 1, 2, 2, 3, 4 with 3 held leaves 1, 2 and 4 to draw from.
std::vector<SkillInfo> CombatMgr::SkillOffers(const std::vector<int32_t>& pool) const {
    std::vector<int32_t> held;
    if (player_)
        for (const Skill::SkillEntity& skill : player_->SkillEntities()) held.push_back(skill.ConfigInfo.Id);
    std::vector<std::pair<float, SkillInfo>> drawn;
    FrameWork::ConfigMgr& config = FrameWork::ConfigMgr::Instance();
    for (int32_t id : pool) {
        const FrameWork::ConfigRow* row = config.getLine(id, FxMgr::SKILL_TABLE);
        const bool repeated = std::ranges::any_of(drawn, [&](const auto& d) { return d.second.Id == id; });
        if (!row || repeated || std::ranges::find(held, id) != held.end()) continue;
        drawn.emplace_back(eng::Engine::Get().random().Value(), FrameWork::ConfigMgr::DicToObject<SkillInfo>(*row));
    }
    // Each candidate carries a random key, so sorting by it shuffles them and the first three form
    // a draw without repeats. Only the key is compared.
    std::ranges::stable_sort(drawn, {}, &std::pair<float, SkillInfo>::first);
    std::vector<SkillInfo> offers;
    for (size_t i = 0; i < std::min<size_t>(3, drawn.size()); ++i) offers.push_back(drawn[i].second);
    return offers;
}

// Opens the skill page when the overall stage reaches the next milestone. CombatSkillPicks is the
// index of that milestone: with stages 5, 12 and 20 and one pick made, it waits for 12. Once the
// picks equal the number of stages, nothing more is offered.
void CombatMgr::CheckSkillPick() {
    FrameWork::UIMgr& ui = FrameWork::UIMgr::Instance();
    if (ui.GetPageIsOpened(FrameWork::EUIPageID::UISkillPick)) return;
    DataMgr& data = DataMgr::Instance();
    std::vector<int32_t> stages, pool;
    // Reading either list can throw. The failure ends only the offer, not the wave, and is logged
    // once although this runs at every spawn.
    try {
        stages = GlobalData::CombatSkillStages();
        pool = GlobalData::CombatSkillOffers();
    } catch (const std::exception& e) {
        if (!pickStagesReported_) eng::log::Warning(std::string(e.what()) + ": the battle offers no combat skills");
        pickStagesReported_ = true;
        return;
    }
    // A reference into the saved data, so the increment below changes the save directly and has to
    // be followed by MarkChanged.
    int32_t& picks = data.GetCharacterData().CombatSkillPicks;
    const size_t next = static_cast<size_t>(picks);
    if (next >= stages.size() || data.getStageOverall() < stages[next]) return;
    std::vector<SkillInfo> offers = SkillOffers(pool);
    if (offers.empty()) {
        // Every skill is held: the milestone passes without a page.
        ++picks;
        data.MarkChanged();
        return;
    }
    // Opening the page does not advance the count here; only the case with nothing left to offer
    // does.
    ui.Open(FrameWork::EUIPageID::UISkillPick, std::move(offers));
}
