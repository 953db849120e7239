/*
 * Works out, formats and pays a gold reward of the current attack times a factor, and limits which
 * of a page's elements take touches.
 */
#include "game/ui/screens/AttackReward.h"

#include <exception>
#include <memory>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ads/AdMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LargeNumberModel.h"
#include "game/util/FuncUtil.h"

namespace FrameWork {

mpz_class AttackReward::Of(std::string_view page, std::string_view factorKey, std::string (*factor)()) {
    try {
        // Both values are whole-number texts of any length: "1200" and "3" give 3600. mpz_class
        // throws on text such as "1.5" or an empty one, and the handler turns that into 0.
        return mpz_class(DataMgr::Instance().GetCurrentAtk()) * mpz_class(factor());
    } catch (const std::exception& e) {
        eng::log::Error(std::string(page) + ": Global '" + std::string(factorKey) + "': " + e.what() +
                        "; the page pays nothing");
        return 0;
    }
}

void AttackReward::OnlyTheseReact(eng::Transform& root, std::initializer_list<eng::Button*> buttons, eng::Graphic* mask) {
    // The blanket switch-off has to come first, or it would undo the targets turned on below.
    FuncUtil::DisableRaycastTarget(&root);
    for (eng::Button* button : buttons)
        if (eng::Graphic* target = button ? button->targetGraphic() : nullptr) target->SetRaycastTarget(true);
    if (mask) mask->SetRaycastTarget(true);
}

void AttackReward::PayAfterVideo(const mpz_class& amount) {
    // A reward of 0, as Of gives on bad text, registers no handler.
    if (amount <= 0) return;
    AdMgr& ads = AdMgr::Instance();
    // Add returns the id only after the handler has been built, so the handler shares this box and
    // reads the id when it fires. It removes itself then, so a later video does not pay this
    // amount again.
    auto id = std::make_shared<int>(0);
    *id = ads.OnRewardSuccessHandler.Add([amount, id] {
        AdMgr::Instance().OnRewardSuccessHandler.Remove(*id);
        DataMgr::Instance().AddGold(amount);
    });
}

std::string AttackReward::Text(const mpz_class& amount) { return "+" + LargeNumberModel::GetAbbreviationNumber(amount); }

}  // namespace FrameWork
