/*
 * Gives the numbers by which senders and listeners of the event bus find each other. An id carries
 * no payload type: both sides have to agree on it, because an event whose type differs from that
 * of the listeners is dropped silently. The numbers run in blocks with gaps between them, and two
 * constants with one value would share a single listener chain.
 */
#pragma once

namespace FrameWork {

// Every event id of the bus. Ids nobody raises or hears stay in the set so their numbers stay taken.
struct ECoreEventType {
    static constexpr int EID_GameMgrInit = 0;
    // Sent with an int; GameMgr takes 1 as success and stops listening after it, while another
    // value only logs a warning.
    static constexpr int EID_PatchMgrInit = 1;
    // Sent with an int: 1 and 2 both let GameMgr go on to load resources and config, 2 with an
    // error message in the log. With any other value start-up goes no further and GameMgr keeps
    // listening.
    static constexpr int EID_PatchMgrOver = 2;
    // Sent with an int; only 1 makes GameMgr bring up the remaining services and open the loading
    // page.
    static constexpr int EID_ConfigMgrInit = 3;
    static constexpr int EID_AudioMgrInit = 4;
    static constexpr int EID_LevelLoaded = 5;
    static constexpr int EID_LevelLoading = 6;

    static constexpr int EID_UIMgrInit = 10;
    static constexpr int EID_UI_LoadFail = 11;
    static constexpr int EID_UI_LoadSuccess = 12;
    static constexpr int EID_ChangeLoadingState = 13;
    static constexpr int EID_MainMenuRefresh = 14;
    static constexpr int EID_Waiting = 15;
    // GameMgr answers this with a log line alone; it resets nothing itself.
    static constexpr int EID_ResetApp = 16;
    static constexpr int EID_CameraMgrInited = 17;
    static constexpr int EID_ButtonClick = 18;

    static constexpr int EID_OnGetReward = 20;
    static constexpr int EID_UpdateTalentPoint = 21;
    static constexpr int EID_UpdateAbilityAddition = 22;

    static constexpr int EID_RewardGold = 30;
    static constexpr int EID_PayGold = 31;
    static constexpr int EID_RewardFreeDiamond = 32;
    static constexpr int EID_PayFreeDiamond = 33;

    static constexpr int EID_OnRewardItem = 50;
    static constexpr int EID_OnUseItem = 51;
    static constexpr int EID_OnRecycleItem = 52;
    static constexpr int EID_OnRewardEquipment = 53;
    static constexpr int EID_OnEquipEquipment = 54;
    static constexpr int EID_OnUnEquipEquipment = 55;
    static constexpr int EID_OnRecycleEquipment = 56;
    static constexpr int EID_OnReBuildEquipment = 57;
    static constexpr int EID_OnRewardItemList = 58;
    static constexpr int EID_OnRewardEquipmentList = 59;
    static constexpr int EID_RefreshPackage = 60;

    static constexpr int EID_PlayerShowClick = 70;
    static constexpr int EID_MainMenuScroll = 80;
    static constexpr int EID_SaveFailed = 90;  // std::string: why progress cannot be saved

    static constexpr int EID_BattleClickCMD = 1001;
    static constexpr int EID_BattleClickAutoFightCMD = 1002;
    static constexpr int EID_BattleResult = 1003;
    static constexpr int EID_BattleWaveSwitch = 1004;
    static constexpr int EID_BattleWaveOpenSkillPage = 1005;
    static constexpr int EID_BattleUpdateExp = 1006;
    static constexpr int EID_BattleUpdateLevel = 1007;
    static constexpr int EID_BattleMonsterCount = 1008;
    static constexpr int EID_BattleSelectSkill = 1100;

    static constexpr int EID_REFRESHCHAPTERLV = 2001;
    static constexpr int EID_REFRESHUSERINFO = 2002;
    static constexpr int EID_REFRESHSETTINGUI = 2003;

    static constexpr int EID_REFRESH_UISKILL = 3001;
    static constexpr int EID_REFRESH_PLAYERATK = 3002;
    static constexpr int EID_SHOW_BUYSHOPITEM = 3003;
    static constexpr int EID_REFRESH_ACTIVATED_ITEM = 3004;
};

}  // namespace FrameWork
