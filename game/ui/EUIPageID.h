#pragma once

namespace FrameWork {

// Every page of the game by its id in the "UISettings" table. Ids are plain ints because callers and
// the table speak ints; the names are the page classes' names (and their template keys).
struct EUIPageID {
    static constexpr int UILoading = 1;
    static constexpr int UIBattle = 2;
    static constexpr int UISetting = 3;
    static constexpr int UIMainMenuPanel = 4;
    static constexpr int UISkills = 5;
    static constexpr int UIShop = 6;
    static constexpr int UITreasureRewardPanel = 7;
    static constexpr int UIEnergyDrinkRewardPanel = 8;
    static constexpr int UIBoosts = 9;
    static constexpr int UITipsPanel = 10;
    static constexpr int UIBoostRewardPanel = 11;
    static constexpr int UIOfflineRewardPanel = 12;
    static constexpr int UIGetDiamond = 13;
    static constexpr int UISignPanel = 14;
    static constexpr int UIWatchAdsTip = 15;
    static constexpr int UISkillPick = 16;
};

}  // namespace FrameWork
