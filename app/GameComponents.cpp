/*
 * Ties the names that content uses for components to the C++ classes behind them. One function
 * fills the component registry it is given, pairing a text name with a class on each line, so
 * scenes, templates and the page table can ask for a component by text alone. Nothing is created
 * or kept here: the registry holds the whole result.
 */
#include "app/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/assets/SfxHolder.h"
#include "game/core/FirstLoading.h"
#include "game/core/GameMgr.h"
#include "game/core/LevelDataManager.h"
#include "game/skill/ColorAnimate.h"
#include "game/skill/FxHolder.h"
#include "game/skill/SkillEnchantment.h"
#include "game/skill/SkillMissle.h"
#include "game/skill/HealthBar.h"
#include "game/skill/ImpulseSource.h"
#include "game/skill/MotionVertexController.h"
#include "game/skill/ParticleMoveToTarget.h"
#include "game/skill/Rotate.h"
#include "game/ui/screens/UIBoostRewardPanel.h"
#include "game/ui/screens/UIBoosts.h"
#include "game/ui/screens/UIBattle.h"
#include "game/ui/screens/UICurrencyCollect.h"
#include "game/ui/screens/UIEnergyDrinkRewardPanel.h"
#include "game/ui/screens/UIGetDiamond.h"
#include "game/ui/screens/UISetting.h"
#include "game/ui/screens/UILoading.h"
#include "game/ui/screens/UIMainMenuPanel.h"
#include "game/ui/screens/UIOfflineRewardPanel.h"
#include "game/ui/screens/UIShop.h"
#include "game/ui/screens/UISignPanel.h"
#include "game/ui/screens/UISkills.h"
#include "game/ui/screens/UITipsPanel.h"
#include "game/ui/screens/UITreasureRewardPanel.h"
#include "game/ui/screens/UIWatchAdsTip.h"
#include "game/ui/screens/UISkillPick.h"

namespace brindlewick {

// Has to run before a scene, template or page that names one of these types is built, since the
// names are only known to the registry afterwards. Each class needs its full header above, because
// a forward declaration is not enough to read its kTypeName.
void RegisterGameComponents(eng::ComponentRegistry& registry) {
    // These three names are written out as literals without their namespace: content says GameMgr,
    // not FrameWork::GameMgr. Renaming the class leaves the literal as it is, so existing content
    // keeps matching; changing the literal means changing the content too.
    registry.Register<FrameWork::GameMgr>("GameMgr");
    registry.Register<FirstLoading>("FirstLoading");
    registry.Register<LevelDataManager>("LevelDataManager");
    // Combat feedback and looks that effect, bar and sound templates carry.
    registry.Register<SfxHolder>(SfxHolder::kTypeName);
    // From here on the name comes from the class's own kTypeName, so it is spelled in one place.
    // The Skill qualifier only selects the C++ type and adds nothing to the registered text.
    registry.Register<Skill::HealthBar>(Skill::HealthBar::kTypeName);
    registry.Register<Skill::FxHolder>(Skill::FxHolder::kTypeName);
    registry.Register<Skill::SkillEnchantment>(Skill::SkillEnchantment::kTypeName);
    registry.Register<Skill::SkillMissle>(Skill::SkillMissle::kTypeName);
    registry.Register<Skill::ImpulseSource>(Skill::ImpulseSource::kTypeName);
    registry.Register<Skill::Rotate>(Skill::Rotate::kTypeName);
    registry.Register<Skill::ColorAnimate>(Skill::ColorAnimate::kTypeName);
    registry.Register<Skill::MotionVertexController>(Skill::MotionVertexController::kTypeName);
    registry.Register<Skill::ParticleMoveToTarget>(Skill::ParticleMoveToTarget::kTypeName);
    // Belongs with the template components, not the pages below, although its header sits among
    // the screens.
    registry.Register<UICurrencyCollect>(UICurrencyCollect::kTypeName);
    // Pages: UIMgr creates them by the uiName of their "UISettings" row.
    registry.Register<FrameWork::UILoading>(FrameWork::UILoading::kTypeName);
    // A new page needs both a line here and a row whose uiName equals its kTypeName; changing one
    // text alone leaves the row naming a type that is not registered under it.
    registry.Register<FrameWork::UIMainMenuPanel>(FrameWork::UIMainMenuPanel::kTypeName);
    registry.Register<FrameWork::UIOfflineRewardPanel>(FrameWork::UIOfflineRewardPanel::kTypeName);
    registry.Register<FrameWork::UITipsPanel>(FrameWork::UITipsPanel::kTypeName);
    registry.Register<FrameWork::UIWatchAdsTip>(FrameWork::UIWatchAdsTip::kTypeName);
    registry.Register<FrameWork::UISkillPick>(FrameWork::UISkillPick::kTypeName);
    registry.Register<FrameWork::UISkills>(FrameWork::UISkills::kTypeName);
    registry.Register<FrameWork::UIGetDiamond>(FrameWork::UIGetDiamond::kTypeName);
    registry.Register<FrameWork::UISetting>(FrameWork::UISetting::kTypeName);
    registry.Register<FrameWork::UIShop>(FrameWork::UIShop::kTypeName);
    registry.Register<FrameWork::UIBoosts>(FrameWork::UIBoosts::kTypeName);
    registry.Register<FrameWork::UIBoostRewardPanel>(FrameWork::UIBoostRewardPanel::kTypeName);
    registry.Register<FrameWork::UISignPanel>(FrameWork::UISignPanel::kTypeName);
    registry.Register<FrameWork::UITreasureRewardPanel>(FrameWork::UITreasureRewardPanel::kTypeName);
    registry.Register<FrameWork::UIEnergyDrinkRewardPanel>(FrameWork::UIEnergyDrinkRewardPanel::kTypeName);
    registry.Register<FrameWork::UIBattle>(FrameWork::UIBattle::kTypeName);
}

}  // namespace brindlewick
