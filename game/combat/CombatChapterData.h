#pragma once

#include <cstdint>
#include <deque>

#include "game/combat/MonsterData.h"
#include "game/config/ChapterInfo.h"

// The chapter being fought and the waves still to come, in order.
class CombatChapterData {
public:
    static constexpr float kWaveOffsetX = 10.0f;

    int32_t maxStageCount = 0;
    ChapterInfo curChapterInfo;
    std::deque<MonsterData> MosterDataes;

    int32_t curChapterID() const { return _curChapterID; }

    // Reads the chapter's row and queues one wave per stage from the saved stage level up to the
    // chapter's StageCount, each a wall of its Monster row (the chapter's MonsterLevel); stages
    // without a row are skipped.
    void InitCombatChapterData(int32_t chapterID);
    bool CheckIsFinishChapter() const { return false; }

private:
    int32_t _curChapterID = 1001;
};
