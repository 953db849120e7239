#include "app/Status.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "game/data/DataMgr.h"
#include "game/ui/UIMgr.h"

namespace brindlewick {

nlohmann::ordered_json CollectStatus(eng::Engine& engine) {
    nlohmann::ordered_json status;
    if (DataMgr* data = DataMgr::Existing(); data && data->initialized()) {
        status["gold"] = data->GetCharacterData().Gold;
        status["diamonds"] = data->GetTotalDiamondInt();
        status["stage"] = data->getCurStageLevel();
        status["chapter"] = data->getCurSelectedChapterID();
        // Saved progress the tables cannot price (a unit past the last one) leaves the attack unknown:
        // the rest of the state is still worth reporting.
        try {
            status["dps"] = data->GetCurrentAtk();
        } catch (const std::exception& e) {
            eng::log::Error(std::string("--status: the attack cannot be computed, so \"dps\" is left out: ") + e.what());
        }
        nlohmann::ordered_json skills = nlohmann::ordered_json::object();
        for (const auto& [id, record] : data->GetSkillData().skillDataDic().SkillDic) skills[std::to_string(id)] = record.skillLv;
        status["skills"] = std::move(skills);
        nlohmann::ordered_json boosts = nlohmann::ordered_json::object();
        const int64_t now = engine.clock().SecondsNow();
        for (const auto& [id, boost] : data->GetShopData().shopDataDic().ShopDic)
            boosts[std::to_string(id)] = boost.LeftAt(now);
        status["boosts"] = std::move(boosts);
    }
    if (FrameWork::UIMgr* ui = FrameWork::UIMgr::Existing()) {
        nlohmann::ordered_json pages = nlohmann::ordered_json::array();
        for (const auto& page : ui->m_queueUIOpened) pages.push_back(page->m_page);
        status["open_pages"] = std::move(pages);
    }
    status["frames"] = engine.time().frameCount();
    // Whole seconds print as integers ("game_seconds":60), the rest to the millisecond.
    double t = engine.time().time();
    if (std::abs(t - std::round(t)) < 1e-6)
        status["game_seconds"] = static_cast<int64_t>(std::llround(t));
    else
        status["game_seconds"] = std::round(t * 1000.0) / 1000.0;
    // The hero's combat skills in learning order, as they are saved with every one he learns.
    if (DataMgr* data = DataMgr::Existing(); data && data->initialized())
        status["combat_skills"] = data->GetCharacterData().CombatSkills;
    return status;
}

}  // namespace brindlewick
