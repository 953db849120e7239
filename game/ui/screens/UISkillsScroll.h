#pragma once

#include <memory>

#include "game/ui/ListAdapter.h"

namespace FrameWork {

// The skills list: every reachable ability the player has learnt, up to and including the first one
// not learnt yet, and, when that one is out of reach, it as a locked row.
class UISkillsScroll : public ListAdapter {
public:
    // Rebuilds the rows from the Ability table, the stage reached and the player's skills.
    void refreshSkillsScroll();

protected:
    std::unique_ptr<BaseVH> CreateViewsHolder(int itemIndex) override;
    void Refresh() override { refreshSkillsScroll(); }
};

}  // namespace FrameWork
