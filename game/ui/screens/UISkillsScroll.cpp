/*
 * Works out which ability rows the skills list shows and draws them again. A refresh walks the
 * Ability table into light row states, and the row objects in Data are rebuilt only when those
 * states differ from the present ones. While DrawOnceAfter runs a change, a refresh is only noted,
 * and it is made up for when the outermost call ends.
 */
#include "game/ui/screens/UISkillsScroll.h"

#include <algorithm>
#include <utility>

#include "game/config/ConfigMgr.h"
#include "game/data/DataMgr.h"
#include "game/ui/screens/UISkillsInfoVH.h"
#include "game/ui/screens/UISkillsModle.h"

namespace FrameWork {

void UISkillsScroll::refreshSkillsScroll() {
    if (holds_ > 0) {
        held_ = true;
        return;
    }
    DataMgr& data = DataMgr::Instance();
    const int32_t stage = data.getStageOverall();
    const SkillData& skills = data.GetSkillData();
    const std::vector<AbilityInfo>& abilities = ConfigMgr::Instance().Records<AbilityInfo>("Ability");
    std::vector<RowState> rows;
    bool found = false;
    // The walk ends at the first ability out of reach, so later entries are not looked at whatever
    // their NeedStage. At stage 10 with needs 1, 5 and 20, and only the first learnt, the first
    // two are shown; with both learnt, the third follows as a locked row with needStage 10.
    for (size_t i = 0; i < abilities.size(); ++i) {
        const AbilityInfo& ability = abilities[i];
        const bool learnt = skills.getSkillInfo(ability.Id).isGet;
        const auto index = static_cast<int32_t>(i);
        if (stage < ability.NeedStage) {
            // Out of reach: shown locked only when nothing learnable comes before it.
            if (!found || learnt) rows.push_back({index, false, std::max(ability.NeedStage - stage, 0)});
            break;
        }
        if (!learnt) {
            if (found) break;
            found = true;
        }
        rows.push_back({index, true, 0});
    }
    if (!SameRows(rows)) {
        Data.clear();
        for (const RowState& state : rows) {
            auto row = std::make_shared<UISkillsModle>();
            row->abilityInfo = abilities[static_cast<size_t>(state.index)];
            row->id = row->abilityInfo.Id;
            row->Index = state.index;
            row->isCanLearn = state.isCanLearn;
            row->needStage = state.needStage;
            Data.push_back(std::move(row));
        }
    }
    // Kept rows are drawn again too: gold or levels may have changed what they show.
    NotifyListChangedExternally();
}

void UISkillsScroll::DrawOnceAfter(const std::function<void()>& change) {
    struct Hold {
        UISkillsScroll& list;
        explicit Hold(UISkillsScroll& l) : list(l) { ++list.holds_; }
        ~Hold() { --list.holds_; }
    };
    {
        // The inner block ends the hold before the count is tested below; the destructor lowers it
        // even if change throws.
        Hold hold(*this);
        change();
    }
    // A nested call still finds holds_ above 0 and leaves held_ set for the outer one.
    if (holds_ == 0 && std::exchange(held_, false)) refreshSkillsScroll();
}

bool UISkillsScroll::SameRows(const std::vector<RowState>& rows) const {
    if (rows.size() != Data.size()) return false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto* row = BaseVH::As<UISkillsModle>(Data[i].get());
        if (!row || !(RowState{row->Index, row->isCanLearn, row->needStage} == rows[i])) return false;
    }
    return true;
}

std::unique_ptr<BaseVH> UISkillsScroll::CreateViewsHolder(int /*itemIndex*/) { return std::make_unique<UISkillsInfoVH>(*this); }

}  // namespace FrameWork
