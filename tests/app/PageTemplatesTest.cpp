// The shipped page templates, built through the engine as the pages build them: every element a
// screen looks up by path is there with the component it takes, the list cells carry every state's
// elements, and the main menu lets taps on the battle through.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PathWaypoints.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiLayout.h"
#include "game/ui/screens/UICurrencyCollect.h"

namespace {

// What a screen takes from the element at a path.
using Takes = std::function<bool(const eng::GameObject&)>;
// Makes a check that passes only if the object itself carries all the listed components: the fold
// joins one null test per type with &&. Has<eng::Image, eng::Button>() thus refuses a button whose
// image sits on a child.
template <class... T>
Takes Has() {
    return [](const eng::GameObject& go) { return ((go.GetComponent<T>() != nullptr) && ...); };
}
// For elements that need no particular component. That the path exists is settled before the check
// is called, so there is nothing left to ask.
const Takes kObject = [](const eng::GameObject&) { return true; };
const Takes kImage = Has<eng::Image>(), kButton = Has<eng::Button>(), kImageButton = Has<eng::Image, eng::Button>(),
            kLabel = Has<eng::Label>(), kRich = Has<eng::RichLabel>();
// The component alone is not enough: with fewer than two waypoints there is no stretch to travel,
// and without a positive duration no time to travel it in.
const Takes kPath = [](const eng::GameObject& go) {
    auto* path = go.GetComponent<eng::PathWaypoints>();
    return path && path->waypoints.size() >= 2 && path->duration > 0;
};

// One expectation about a template. The path starts below the object given to ExpectElements, not
// at the page. shown is compared with the object's own active flag, so a child of a hidden parent
// still counts as shown: SkillInfo is listed as hidden, SkillInfo/SkillIcon as shown.
struct Element {
    std::string path;
    Takes takes;
    bool shown = true;  // active by itself when the page is built
};

// Holds an engine with the shipped catalog and a canvas to put pages under. A test builds a page
// with Page and passes it, or an object inside it, to ExpectElements together with the list of
// what must be there. gtest makes a new fixture for each test, so pages do not carry over from one
// test to the next.
class PageTemplatesTest : public ::testing::Test {
protected:
    // The game's own components, such as UICurrencyCollect, are registered before any template is
    // built, so that the templates can contain them. The catalog is checked with EXPECT because
    // ASSERT cannot be used in a constructor.
    PageTemplatesTest() : engine(Options()) {
        eng::log::SetQuiet(true);
        brindlewick::RegisterGameComponents(engine.registry());
        EXPECT_TRUE(engine.assets().LoadCatalog(BRINDLEWICK_CONTENT_DIR));
        canvas = engine.world().CreateObject("UIRoot");
        canvas->AddComponent<eng::Canvas>();
    }
    // Static, because it is called in the initialiser list, before the engine member exists.
    static eng::Engine::Options Options() {
        eng::Engine::Options o;
        o.contentDir = BRINDLEWICK_CONTENT_DIR;
        return o;
    }

    // The page's template under the UI root, as the page base puts it there.
    eng::GameObject* Page(const std::string& key) {
        // Stays null if the callback below never delivers a template; the tests assert on the
        // result before they use it.
        eng::GameObject* page = nullptr;
        // The callback writes to a local variable by reference, so it has to run before Page
        // returns, either inside Load or during the step that follows.
        engine.assets().Load<eng::ObjectTemplate>(key, [&](const eng::ObjectTemplate& t) {
            page = engine.assets().Instantiate(t);
            page->transform().SetParent(&canvas->transform(), false);
        });
        engine.StepFixed();
        return page;
    }

    // Checks each element for three things in turn: that it exists, that it has its component, and
    // that its own active flag is as listed. Failures are collected, not fatal, so one run names
    // everything a template lacks.
    static void ExpectElements(const eng::GameObject& root, const std::vector<Element>& elements) {
        for (const Element& e : elements) {
            const eng::GameObject* go = root.Find(e.path);
            if (!go) {
                ADD_FAILURE() << root.name() << ": no " << e.path;
                // Without an object the two checks below would follow a null pointer.
                continue;
            }
            EXPECT_TRUE(e.takes(*go)) << root.name() << ": " << e.path << " lacks its component";
            EXPECT_EQ(go->activeSelf(), e.shown) << root.name() << ": " << e.path;
        }
    }

    eng::Engine engine;
    // The object belongs to the engine's world; this is only a pointer to it, set in the
    // constructor.
    eng::GameObject* canvas = nullptr;
};

TEST_F(PageTemplatesTest, MainMenuHoldsEveryElementItsScreenLooksUp) {
    eng::GameObject* page = Page("UIMainMenuPanel");
    ASSERT_NE(page, nullptr);
    std::vector<Element> elements = {
        {"SD", kImageButton}, {"DJ", kImageButton}, {"KSP", kImageButton}, {"QHCJ", kImageButton},
        {"JN/power", kImageButton}, {"JN/icon_arrow_6", kImage, false}, {"SZ", kImageButton}, {"QD", kImageButton},
        {"HBLM/bg_huobi_9", kImage}, {"HBLM/bg_shuru_10", kImage}, {"HBLM/icon_atkGrow_12", kImage},
        {"HBLM/number_ArtStatic_14", kImage}, {"HBLM/icon_Coin_11", kImage}, {"HBLM/icon_super_13", kImage},
        {"HBLM/playerInfo/goldAmount", kLabel}, {"HBLM/playerInfo/diamondAmount", kLabel},
        {"HBLM/playerInfo/attackAmount", kLabel},
        {"DSBX", kButton}, {"DSBX/bg_icon_gold_Quarter_19", kImage}, {"DSBX/light02_20", kImage},
        {"DSBX/icon_gold_21", kImage}, {"DSBX/bg_jindu_22", kImage}, {"DSBX/jindu_23", kImage},
        {"path1", kPath, false}, {"path2", kPath, false},
        {"energy", kButton}, {"energy/FixTrans/number2_ArtStatic_17/rewardAmount", kRich},
        {"Collect", Has<UICurrencyCollect>()},
        {"SKILLONE", kButton}, {"SKILLTWO", kButton},
        {"SKILLONE/skillTimeCount", kLabel}, {"SKILLTWO/skillTimeCount", kLabel},
    };
    // FX0 to FX4, five places that are hidden when the page is built.
    for (int slot = 0; slot < 5; ++slot) elements.push_back({"FX" + std::to_string(slot), kObject, false});
    // The listed paths start at this child, not at the page's root.
    eng::GameObject* menu = page->Find("MainMenuPanel");
    ASSERT_NE(menu, nullptr);
    ExpectElements(*menu, elements);

    // The chest's ring fills as a sweep; the rain flies into the coin counter.
    auto* ring = menu->Find("DSBX/jindu_23")->GetComponent<eng::Image>();
    EXPECT_EQ(ring->fillMethod, eng::Image::FillMethod::Radial360);
    auto* collect = menu->Find("Collect")->GetComponent<UICurrencyCollect>();
    // Compares addresses: the reference stored in the template must lead to the very Image of this
    // page's coin counter, not to one that merely looks the same.
    EXPECT_EQ(collect->iconImage.get(), menu->Find("HBLM/icon_Coin_11")->GetComponent<eng::Image>());
    // Strictly less, so that there is a real range between the two numbers.
    EXPECT_LT(collect->minIcon, collect->maxIcon);
}

// Only controls take touches on the main menu: a tap anywhere on the battle reaches the game, and a
// touch on a button's icon or caption still belongs to the button.
TEST_F(PageTemplatesTest, MainMenuLetsTapsOnTheBattleThrough) {
    eng::GameObject* page = Page("UIMainMenuPanel");
    ASSERT_NE(page, nullptr);
    std::vector<eng::Graphic*> graphics;
    page->GetComponentsInChildren(graphics, true);
    for (eng::Graphic* g : graphics) {
        // A graphic that is no raycast target cannot catch a tap, so only the others have to
        // belong to a button.
        if (!g->raycastTarget()) continue;
        EXPECT_NE(g->gameObject().GetComponentInParent<eng::Button>(), nullptr)
            << g->gameObject().name() << " takes touches but is no control";
    }

    // The loop above checks the flags one by one; from here on the real hit test is asked, which
    // also takes in where things lie on the screen.
    eng::UiHitTest hits(engine.world());
    for (eng::Vec2 battle : {eng::Vec2{540, 960}, eng::Vec2{540, 700}, eng::Vec2{780, 1100}, eng::Vec2{300, 1500}})
        EXPECT_EQ(hits.Pick(battle), nullptr) << battle.x << "," << battle.y << " is on the play field";
    // The counterpart to the points above: a hit test that never found anything would pass those,
    // but not this one.
    const eng::Transform* power = page->transform().Find("MainMenuPanel/JN/power");
    eng::GameObject* hit = hits.Pick(eng::UiLayout::ScreenCenter(*power));
    ASSERT_NE(hit, nullptr);
    // The hit may be a graphic on top of the button, so the comparison is between the button it
    // belongs to and the button of JN/power, not between the objects.
    EXPECT_EQ(hit->GetComponentInParent<eng::Button>(), power->gameObject().GetComponent<eng::Button>());
}

TEST_F(PageTemplatesTest, OfflineRewardHoldsEveryElementItsScreenLooksUp) {
    eng::GameObject* page = Page("UIOfflineRewardPanel");
    ASSERT_NE(page, nullptr);
    // The page's root holds an object that bears the template's name once more, and the panel with
    // the elements lies below that.
    eng::GameObject* panel = page->Find("UIOfflineRewardPanel/OfflineRewardPanel");
    ASSERT_NE(panel, nullptr);
    std::vector<Element> elements = {
        {"btn_guanbi_3", kButton}, {"CollectBtn", kImageButton}, {"number_8", kLabel}, {"collect10_11", kLabel},
        {"offlineTime_14", kLabel}, {"tips_15", kLabel}, {"title_16", kLabel},
    };
    // Pictures differ only in their names, so they are added in a loop, each expected to be an
    // active Image. The blank and the brackets in "bg_tanchuang_2 (1)" are part of the name.
    for (const char* decoration : {"mask_1", "bg_tanchuang_2 (1)", "bg_tanchuang_1_3", "grayBg_5", "light_green_5",
                                   "icon_gold_6", "icon_Coin_7", "btn_icon_ad_10", "bg_number_12", "clock_13"})
        elements.push_back({decoration, kImage});
    ExpectElements(*panel, elements);
}

TEST_F(PageTemplatesTest, DiamondRewardHoldsEveryElementItsScreenLooksUp) {
    eng::GameObject* page = Page("UIGetDiamond");
    ASSERT_NE(page, nullptr);
    // The page starts with its two choice buttons active and OkBtn hidden. If both were active in
    // the template, the final button could be pressed before a choice was made.
    ExpectElements(*page, {
                              {"GetDiamond", kObject},
                              {"GetDiamond/Selectbtn", kObject},
                              {"GetDiamond/Selectbtn/btn_gray_1", kButton},
                              {"GetDiamond/Selectbtn/btn_purple_3", kButton},
                              {"GetDiamond/Selectbtn/btn_purple_3/collect_5", kLabel},
                              {"GetDiamond/OkBtn", kButton, false},  // shown once the video has paid
                              {"GetDiamond/number_ArtStatic_6/reward_gold_value", kLabel},
                          });
}

TEST_F(PageTemplatesTest, SignInRewardPagesAndBattleOverlayHoldEveryElementTheyLookUp) {
    const Takes kSlider = Has<eng::Slider>();
    // TipPanel is hidden while its parts are active by themselves, so switching on the panel alone
    // brings up the whole tip.
    std::vector<Element> sign = {
        {"BgImg", kObject}, {"BgImg/SignItems", kObject}, {"BgImg/CloseBtn", kButton},
        {"BgImg/SignBtn", kButton}, {"BgImg/SignBtn/Text", kLabel}, {"BgImg/SignBtn/grayImg", kImage},
        {"BgImg/AdsBtn", kButton}, {"BgImg/AdsBtn/OK_8", kLabel}, {"BgImg/AdsBtn/grayImg", kImage},
        {"TipPanel", kObject, false}, {"TipPanel/bg", kObject}, {"TipPanel/bg/Icon", kImage},
        {"TipPanel/bg/count", kLabel}, {"TipPanel/bg/SureBtn", kButton}, {"TipPanel/bg/lightBg", kImage},
    };
    // Thirty items with seven elements each add 210 entries to the list. They all start in the
    // same state: enableImg active, with signedImg and disableImg hidden.
    for (int day = 1; day <= 30; ++day) {
        // The prefix ends in a slash, so the short paths below can be appended directly: day 3
        // gives "BgImg/SignItems/Item3/enableImg/Icon".
        const std::string item = "BgImg/SignItems/Item" + std::to_string(day) + "/";
        for (const Element& e : std::vector<Element>{{"enableImg", kObject},
                                                     {"enableImg/Icon", kImage},
                                                     {"enableImg/signedImg", kImage, false},
                                                     {"disableImg", kObject, false},
                                                     {"itemName", kLabel},
                                                     {"itemIcon", kImage},
                                                     {"itemIcon/itemCost", kLabel}})
            sign.push_back({item + e.path, e.takes, e.shown});
    }
    // Prefixes shared by the paths of the two reward pages. Spellings such as TearsureReward and
    // VedioCollect are the names in the templates and have to match letter for letter.
    const std::string chest = "UITreasureRewardPanel/TearsureReward/", drink = "UIEnergyDrinkRewardPanel/EnergyDrinkReward/";
    const struct {
        const char* key;
        std::vector<Element> elements;
    } pages[] = {
        {"UISignPanel", sign},
        {"UITreasureRewardPanel",
         {{chest + "NormalCollect/btn_gray_9", kButton}, {chest + "VedioCollect/btn_purple_11", kButton},
          {"UITreasureRewardPanel/maskBg_1", kImage},
          {chest + "RewardInfo/number_ArtStatic_8/reward_gold_value", kLabel}}},
        {"UIEnergyDrinkRewardPanel",
         {{drink + "maskBg_1", kImage}, {drink + "OkBtn", kButton}, {drink + "Selectbtn/btn_gray_1", kButton},
          {drink + "Selectbtn/btn_purple_3", kButton}, {drink + "number_ArtStatic_6/reward_gold_value", kLabel}}},
        {"UIBattle",
         {{"PlayerInfo/AddGold", kButton}, {"StageInfo/ExpBar", kSlider}, {"Pause", kButton},
          {"Joystick/LeftStick", kButton}, {"Joystick/RightStick", kButton}, {"StageInfo/TapToStart", kButton},
          {"StageInfo/Datas/waveTxt", kRich}, {"StageInfo/Datas/levelTxt", kRich}, {"PlayerInfo/goldTxt", kRich},
          {"StageInfo/Datas/numTxt", kRich}, {"StageInfo/TapToStart/tapImage", kImage},
          {"Warning/w_left", kObject, false}, {"Warning/w_right", kObject, false}}},
    };
    // Pages built earlier stay under the canvas while the next one is added; each is checked from
    // its own root, so equal names in two pages do not mix.
    for (const auto& page : pages) {
        eng::GameObject* root = Page(page.key);
        ASSERT_NE(root, nullptr) << page.key;
        ExpectElements(*root, page.elements);
    }
}

TEST_F(PageTemplatesTest, SkillsScreenAndItsCellHoldEveryElementTheyLookUp) {
    eng::GameObject* page = Page("UISkills");
    ASSERT_NE(page, nullptr);
    const Takes kModeButton = kImageButton;
    ExpectElements(*page, {
                              {"BgImg", kObject},
                              {"BgImg/CloseBtn", kButton},
                              {"BgImg/tempImg/oneBtn", kModeButton},
                              {"BgImg/tempImg/tenBtn", kModeButton},
                              {"BgImg/tempImg/fiftyBtn", kModeButton},
                              {"BgImg/tempImg/maxBtn", kModeButton},
                              {"BgImg/Scroll View", Has<eng::ScrollList>()},
                              {"StopPos", kObject},
                              {"StartPos", kObject},
                          });
    // The panel waits at its closed height and slides up to the open one.
    const float closed = eng::UiLayout::WorldPosition(page->Find("StartPos")->transform()).y;
    // Height grows upwards here: the panel has to start level with StartPos, and the next line
    // wants StopPos above it. With the two markers swapped the panel would start open and slide
    // away.
    EXPECT_FLOAT_EQ(eng::UiLayout::WorldPosition(page->Find("BgImg")->transform()).y, closed);
    EXPECT_GT(eng::UiLayout::WorldPosition(page->Find("StopPos")->transform()).y, closed);

    auto* list = page->Find("BgImg/Scroll View")->GetComponent<eng::ScrollList>();
    // The list has no cell to look at until it is told a count and a step has run, so the order is
    // count, step, then CellForItem. One item is enough, as only the row's make-up is tested.
    list->SetItemCount(1);
    engine.StepFixed();
    eng::GameObject* cell = list->CellForItem(0);
    ASSERT_NE(cell, nullptr) << "the list makes its cells from the row template";
    // The row has two faces, SkillInfo and SkillFirst, and both are hidden as built, so neither
    // shows before one is switched on. Their parts carry their own flags: within TimeCount,
    // AccelerateBtn is active and UnlockBtn is not.
    ExpectElements(*cell, {
                              {"Taskbg", kImage},
                              {"SkillInfo", kObject, false},
                              {"SkillInfo/SkillIcon", kImage},
                              {"SkillInfo/ATK_Txt", kLabel},
                              {"SkillInfo/LevelProgress", Has<eng::Slider>()},
                              {"SkillInfo/UpgradeBtn", kButton},
                              {"SkillInfo/UpgradeBtn/TipImg", kImage, false},
                              {"SkillInfo/UpgradeBtn/CostTxt", kLabel},
                              {"SkillInfo/UpgradeBtn/tipText", kLabel},
                              {"SkillInfo/UpgradeBtn/grayImg", kImage, false},
                              {"SkillInfo/DiamondTxt", kLabel},
                              {"SkillInfo/Tip_Txt", kLabel},
                              {"SkillFirst", kObject, false},
                              {"SkillFirst/LearnBtn", kButton},
                              {"SkillFirst/LearnBtn/CostTxt", kLabel},
                              {"SkillFirst/LearnBtn/tipText", kLabel},
                              {"SkillFirst/LearnBtn/grayImg", kImage, false},
                              {"SkillFirst/LearnTip", kLabel, false},
                              {"SkillFirst/TimeCount", kObject, false},
                              {"SkillFirst/TimeCount/timeCountTxt", kLabel},
                              {"SkillFirst/TimeCount/UnlockBtn", kButton, false},
                              {"SkillFirst/TimeCount/UnlockBtn/grayImg", kImage, false},
                              {"SkillFirst/TimeCount/AccelerateBtn", kButton},
                          });
}

TEST_F(PageTemplatesTest, ShopAndItsCellNumberEveryOfferOverTheWholeTable) {
    eng::GameObject* page = Page("UIShop");
    ASSERT_NE(page, nullptr);
    ExpectElements(*page, {
                              {"BgImg", kObject},
                              {"BgImg/CloseBtn", kButton},
                              {"BgImg/TipPanel", kObject, false},
                              {"BgImg/TipPanel/CloseBtn", kButton},
                              {"BgImg/TipPanel/PurchaseBtn", kButton},
                              {"BgImg/TipPanel/PriceTxt", kRich},
                              {"BgImg/TipPanel/ItemName", kRich},
                              {"BgImg/TipPanel/ItemIcon", kImage},
                              {"BgImg/PlayerInfo/coinImg/coinTxt", kLabel},
                              {"BgImg/PlayerInfo/diamondImg/diamondTxt", kLabel},
                              {"BgImg/NotEnoughTip", kObject, false},
                              {"BgImg/Scroll View", Has<eng::ScrollList>()},
                          });
    auto* list = page->Find("BgImg/Scroll View")->GetComponent<eng::ScrollList>();
    // A single item, because one cell holds all the offers in its three sections.
    list->SetItemCount(1);
    engine.StepFixed();
    eng::GameObject* cell = list->CellForItem(0);
    ASSERT_NE(cell, nullptr);
    std::vector<Element> elements = {{"FirstInfo/TipImg", kImage}, {"FirstInfo/TipImg/Image/BoostsRefreshTime", kRich}};
    // The shipped table's rows by kind, numbered in table order.
    const std::vector<std::pair<int, std::string>> offers = {{1, "FirstInfo"}, {1, "FirstInfo"}, {2, "SecondInfo"},
                                                             {2, "SecondInfo"}, {2, "SecondInfo"}, {3, "ThirdInfo"},
                                                             {3, "ThirdInfo"}, {3, "ThirdInfo"}};
    for (size_t i = 0; i < offers.size(); ++i) {
        const auto& [kind, section] = offers[i];
        const std::string item = section + "/Item" + std::to_string(i + 1) + "/";
        // These three parts are common to all kinds of offer. The part is turned into a
        // std::string for the comparison, since == on two char pointers would compare addresses,
        // not text.
        for (const char* part : {"BuyBtn", "ItemName", "BuyBtn/PriceTxt"})
            elements.push_back({item + part, std::string(part) == "BuyBtn" ? kButton : kLabel});
        // Kind 1 has a tip but no icon, kind 2 an icon but no tip, and kind 3 both. With the two
        // entries from the start this makes 2 + 8 x 3 + 5 tips + 6 icons = 37 elements.
        if (kind != 2) elements.push_back({item + "ItemTip", kLabel});
        if (kind != 1) elements.push_back({item + "ItemIcon", kImage});
    }
    ExpectElements(*cell, elements);
}

TEST_F(PageTemplatesTest, BoostsScreenAndRewardPanelHoldEveryElementTheyLookUp) {
    eng::GameObject* boosts = Page("UIBoosts");
    ASSERT_NE(boosts, nullptr);
    ExpectElements(*boosts, {
                                {"BgImg", kObject},
                                {"BgImg/ActiveBoost/ItemIcon", kImage, false},  // shown once a boost runs
                                {"BgImg/ActiveBoost/Image/activatedTime", kLabel},
                                {"BgImg/ActiveBoost/ActivatedTip", kRich},
                                {"BgImg/ShopImage/OpenBtn", kButton},
                                {"BgImg/CloseBtn", kButton},
                                {"BgImg/Scroll View", Has<eng::ScrollList>()},
                            });
    auto* list = boosts->Find("BgImg/Scroll View")->GetComponent<eng::ScrollList>();
    // As with the other lists, a count and a step are needed before there is a cell to check.
    list->SetItemCount(1);
    engine.StepFixed();
    ASSERT_NE(list->CellForItem(0), nullptr);
    ExpectElements(*list->CellForItem(0), {{"ItemIcon", kImage}, {"BlackImg", kButton}, {"BlackImg/bg/activatedTime", kLabel}});

    eng::GameObject* panel = Page("UIBoostRewardPanel");
    ASSERT_NE(panel, nullptr);
    std::vector<Element> elements;
    for (const char* image : {"mask_1", "bg_tanchuang_2", "bg_tanchuang_1_3", "grayBg_5", "bg_light_6", "btn_icon_ad_9",
                              "bg_loading_10", "loading_11", "icon_hit_12", "clock_14", "icon_super_19",
                              "bubble/tip_Bubble_20", "bubble/icon_super_21"})
        elements.push_back({std::string("BoostPanel/") + image, kImage});
    for (const char* label : {"OK_8", "RewardLabel_13", "tipLabel_16", "bubble/bubble_amount_22", "title_23", "restTimeLabel_15"})
        elements.push_back({std::string("BoostPanel/") + label, kLabel});
    for (const char* button : {"close_btn", "Get_btn"}) elements.push_back({std::string("BoostPanel/") + button, kImageButton});
    elements.push_back({"BoostPanel/bg_loading_10/Slider", Has<eng::Slider>()});
    // The layout group sits on the parent of the dots, so whatever is put under it takes a place
    // in the row.
    elements.push_back({"BoostPanel/dots/dot_gray_17", Has<eng::Image, eng::HorizontalLayoutGroup>()});
    // The first dot has the bare name and the others a number in brackets: i = 0 gives
    // "dot_green_18", i = 1 gives "dot_green_18 (1)", and so on up to "(5)".
    for (int i = 0; i < 6; ++i)
        elements.push_back({"BoostPanel/dots/dot_gray_17/dot_green_18" + (i ? " (" + std::to_string(i) + ")" : std::string()), kImage});
    ExpectElements(*panel, elements);
    // The path checks prove that the six dots are there but would not notice a seventh child; the
    // count does.
    EXPECT_EQ(panel->Find("BoostPanel/dots/dot_gray_17")->transform().childCount(), 6u) << "only the six dots";
}

}  // namespace
