/*
 * Loads the chosen chapter and turns its remaining stages into a queue of waves. The queue is
 * rebuilt from empty on each call, so the same object serves one chapter after another.
 */
#include "game/combat/CombatChapterData.h"

#include "engine/log/Log.h"
#include "game/config/ConfigMgr.h"
#include "game/data/DataMgr.h"

void CombatChapterData::InitCombatChapterData(int32_t chapterID) {
    FrameWork::ConfigMgr& config = FrameWork::ConfigMgr::Instance();
    _curChapterID = chapterID;
    const FrameWork::ConfigRow* row = config.getLine(chapterID, "Chapter");
    if (!row) {
        eng::log::Error("Chapter " + std::to_string(chapterID) + " has no row in the Chapter table: no waves to fight");
        curChapterInfo = {};
        maxStageCount = 0;
    } else {
        curChapterInfo = FrameWork::ConfigMgr::DicToObject<ChapterInfo>(*row);
        maxStageCount = curChapterInfo.StageCount;
    }
    MosterDataes.clear();
    const FrameWork::ConfigTable* monsters = config.getTable("Monster");
    if (!monsters) return;
    // A saved level of 3 with a StageCount of 5 queues levels 3, 4 and 5; a saved level above
    // StageCount queues nothing.
    for (int32_t level = DataMgr::Instance().getCurStageLevel(); level <= maxStageCount; ++level)
        if (config.getLine(curChapterInfo.MonsterLevel(level), "Monster")) MosterDataes.push_back({level, kWaveOffsetX});
}
