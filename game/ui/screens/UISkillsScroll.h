#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/ui/ListAdapter.h"

namespace FrameWork {

// The skills list: every reachable ability the player has learnt, up to and including the first one
// not learnt yet, and, when that one is out of reach, it as a locked row.
class UISkillsScroll : public ListAdapter {
public:
    // Rebuilds the rows from the Ability table, the stage reached and the player's skills (rows that
    // come out as they were are kept) and draws the cells on screen again.
    void refreshSkillsScroll();
    // Runs a change that refreshes the list several times on its way (a purchase pays, then raises
    // the level) and draws the list once at its end, if a refresh came meanwhile.
    void DrawOnceAfter(const std::function<void()>& change);

protected:
    std::unique_ptr<BaseVH> CreateViewsHolder(int itemIndex) override;
    void Refresh() override { refreshSkillsScroll(); }

private:
    // What makes a row: its place in the table and whether it can be learnt or how far it is off.
    struct RowState {
        int32_t index = 0;
        bool isCanLearn = false;
        int32_t needStage = 0;
        bool operator==(const RowState&) const = default;
    };
    bool SameRows(const std::vector<RowState>& rows) const;

    int holds_ = 0;         // changes under way that draw the list at their end
    bool held_ = false;     // a refresh came during them
};

}  // namespace FrameWork
