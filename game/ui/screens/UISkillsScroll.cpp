#include "game/ui/screens/UISkillsScroll.h"

#include <algorithm>

#include "game/config/ConfigMgr.h"
#include "game/data/DataMgr.h"
#include "game/ui/screens/UISkillsInfoVH.h"
#include "game/ui/screens/UISkillsModle.h"

namespace FrameWork {

void UISkillsScroll::refreshSkillsScroll() {
    Data.clear();
    DataMgr& data = DataMgr::Instance();
    const int32_t stage = data.getStageOverall();
    const SkillData& skills = data.GetSkillData();
    bool found = false;
    int32_t count = 0;
    if (const ConfigTable* table = ConfigMgr::Instance().getTable("Ability")) {
        for (const auto& [key, line] : *table) {
            const AbilityInfo ability = ConfigMgr::DicToObject<AbilityInfo>(line);
            const bool learnt = skills.getSkillInfo(ability.Id).isGet;
            auto row = std::make_shared<UISkillsModle>();
            row->id = ability.Id;
            row->Index = count++;
            row->abilityInfo = ability;
            if (stage < ability.NeedStage) {
                // Out of reach: shown locked only when nothing learnable comes before it.
                if (!found || learnt) {
                    row->needStage = std::max(ability.NeedStage - stage, 0);
                    Data.push_back(std::move(row));
                }
                break;
            }
            if (!learnt) {
                if (found) break;
                found = true;
            }
            row->isCanLearn = true;
            Data.push_back(std::move(row));
        }
    }
    NotifyListChangedExternally();
}

std::unique_ptr<BaseVH> UISkillsScroll::CreateViewsHolder(int /*itemIndex*/) { return std::make_unique<UISkillsInfoVH>(); }

}  // namespace FrameWork
