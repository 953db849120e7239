/*
 * Presses the buttons of the settings page as a player would and checks three things together:
 * what the page shows, what lands in the prefs, and what the game does, such as stopping the music
 * or asking to quit. A MenuBed is one run of the game on a data folder, so a second bed on the
 * same folder is a restart with the first one's stored settings. The beds share the singletons
 * DataMgr, UIMgr and SoundMgr, so one must be gone before the next is made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/Clipboard.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Label.h"
#include "game/assets/SOUND_NAME.h"
#include "game/assets/SoundMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/LargeNumberModel.h"
#include "game/data/SaveTransfer.h"
#include "game/ui/screens/UISetting.h"
#include "tests/engine/storage/TempDir.h"
#include "tests/game/ui/screens/MenuBed.h"

namespace FrameWork {
namespace {

// The helpers take the bed as an argument because a test may run several, one after another.
class SettingsTest : public ::testing::Test {
protected:
    // The notation is static and outlives the bed. Without this reset a test that fails while
    // scientific is on would change the number texts of those after it.
    ~SettingsTest() override { LargeNumberModel::SetNotation(LargeNumberModel::Notation::Letters); }

    // Goes through the menu's own button, so that link is covered too. A failed ASSERT leaves this
    // function alone; the calling test runs on.
    static void OpenPage(MenuBed& bed) {
        bed.Click(bed.Menu("SZ"));
        bed.RunFor(0.5);  // the panel has popped in
        ASSERT_TRUE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UISetting));
    }
    static eng::Transform& Element(MenuBed& bed, const std::string& path) {
        eng::Transform* t = bed.Find("UISetting/" + path);
        // Throws instead of returning null, so a wrong path ends the test with that path in the
        // message.
        if (!t) throw std::runtime_error("no settings element " + path);
        return *t;
    }
    static void Press(MenuBed& bed, const std::string& path) {
        bed.Click(Element(bed, path));
        bed.RunFor(0.2);
    }
    static std::string Text(MenuBed& bed, const std::string& path) {
        // The element must carry a Label, as the component is read without a check.
        return Element(bed, path).gameObject().GetComponent<eng::Label>()->text;
    }
    // False also when a parent is hidden, so an element inside a closed panel counts as not shown.
    static bool Shown(MenuBed& bed, const std::string& path) { return Element(bed, path).gameObject().activeInHierarchy(); }
    // Counts the pool's emitters that are playing the game music. A number rather than a yes or no
    // also catches the music started twice, which would give 2.
    static int MusicPlaying(MenuBed& bed) {
        int n = 0;
        eng::GameObject* pool = bed.engine().world().Find(std::string("ResPoolMgr/Pool_") + SoundMgr::kEmitterPool);
        // The pool is tested in the loop condition, so a pool that does not exist yet gives 0.
        for (size_t i = 0; pool && i < pool->transform().childCount(); ++i) {
            auto* source = pool->transform().GetChild(i)->gameObject().GetComponent<eng::AudioSource>();
            if (source && source->isPlaying() && source->clip && source->clip->key() == SOUND_NAME::GAME_MUSIC) ++n;
        }
        return n;
    }

    eng::log::Capture capture;
    TempDir dir;
};

TEST_F(SettingsTest, TheFirstOpenShowsVibrationOnAndEachPressFlipsAndStoresIt) {
    MenuBed bed(dir.path());
    OpenPage(bed);
    EXPECT_FALSE(capture.Contains("UISetting: no element")) << "the template holds every element the page looks up\n"
                                                            << capture.text();
    EXPECT_EQ(Text(bed, "Background/VirbrateBtn/virbrateTxt"), "Vibrate:ON");
    // Opening the page must not write the default; the key appears with the first press.
    EXPECT_FALSE(bed.prefs().HasKey("VIBRATE")) << "absent means on";
    const std::string btn = "Background/VirbrateBtn";
    // The page starts on, so the first press must give off and the second on again. The -1
    // fallback tells a stored 0 from a key that was not written.
    for (const bool on : {false, true}) {
        Press(bed, btn);
        EXPECT_EQ(bed.prefs().GetInt("VIBRATE", -1), on ? 1 : 0);
        EXPECT_EQ(Text(bed, btn + "/virbrateTxt"), on ? "Vibrate:ON" : "Vibrate:OFF");
        EXPECT_EQ(Shown(bed, btn + "/UsableImg"), on);
        EXPECT_EQ(Shown(bed, btn + "/vibrateImg"), on);
        EXPECT_TRUE(Shown(bed, btn + "/UnusableImg")) << "left as the template has it";
    }
    EXPECT_FALSE(Shown(bed, "ClearCaches")) << "nothing is wired to it, so it is not offered";
    Press(bed, "Background/CloseBtn");
    EXPECT_FALSE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UISetting));
}

TEST_F(SettingsTest, MusicSwitchedOffStopsAndStaysOffAfterARestart) {
    {
        // The inner block ends this run before the restart below opens the same folder.
        MenuBed bed(dir.path());
        bed.RunFor(0.5);
        // Asserted first, because the later 0 would prove nothing if the music had not been
        // playing.
        ASSERT_EQ(MusicPlaying(bed), 1) << "the main menu starts the music";
        OpenPage(bed);
        Press(bed, "Background/MusicBtn");
        EXPECT_EQ(Text(bed, "Background/MusicBtn/Txt"), "Music:OFF");
        EXPECT_TRUE(Shown(bed, "Background/MusicBtn/OffImg"));
        EXPECT_FALSE(Shown(bed, "Background/MusicBtn/OnImg"));
        EXPECT_EQ(MusicPlaying(bed), 0);
    }
    MenuBed restarted(dir.path());
    // Long enough to catch music that starts late, not just at the first frame.
    restarted.RunFor(20);
    EXPECT_EQ(MusicPlaying(restarted), 0);
    EXPECT_FALSE(SoundMgr::Instance().MusicOn());
}

TEST_F(SettingsTest, ASettingOfTheWrongFormIsDroppedWithOneLineNamingItsKey) {
    // The seed writes the prefs before the game reads them: a string where a number belongs, a
    // number out of range, and a good 0 that must survive.
    MenuBed bed(dir.path(), MenuBed::kNow, [](eng::Prefs& prefs) {
        prefs.SetString("VIBRATE", "yes");
        prefs.SetInt("MUSIC", 2);
        prefs.SetInt("SOUND", 0);
    });
    // Exactly one line per bad key, with the value quoted as text even where it was stored as a
    // number.
    EXPECT_EQ(capture.Count("setting \"VIBRATE\": 'yes' is neither 1 nor 0"), 1u) << capture.text();
    EXPECT_EQ(capture.Count("setting \"MUSIC\": '2' is neither 1 nor 0"), 1u);
    EXPECT_FALSE(bed.prefs().HasKey("VIBRATE"));
    EXPECT_TRUE(DataMgr::Instance().getVibrate());
    EXPECT_TRUE(SoundMgr::Instance().MusicOn()) << "a wrong form reads as the default even before it is dropped";
    EXPECT_FALSE(SoundMgr::Instance().SoundOn()) << "a good setting stays";
}

TEST_F(SettingsTest, ScientificNotationRewritesTheNumbersOnShowAtOnceAndLettersComeBack) {
    MenuBed bed(dir.path());
    // Adding the difference sets the total to exactly 1500, whatever gold the run started with.
    DataMgr::Instance().AddGold(mpz_class(1500) - DataMgr::Instance().GoldValue());
    bed.Frame();
    const std::string gold = "HBLM/playerInfo/goldAmount";
    ASSERT_EQ(bed.MenuPart<eng::Label>(gold)->text, "1.5k");
    OpenPage(bed);
    Press(bed, "Background/NotationBtn");
    // The menu label must change while the settings page is still open: 1500 goes from "1.5k" to
    // "1.50e3" without new gold arriving.
    EXPECT_EQ(bed.MenuPart<eng::Label>(gold)->text, "1.50e3");
    EXPECT_EQ(bed.prefs().GetInt("SCIENTIFIC_NOTATION", -1), 1);
    EXPECT_EQ(Shown(bed, "Background/NotationBtn/OnImg"), true);
    EXPECT_EQ(nlohmann::json::parse(bed.prefs().GetString("_characterData"))["Gold"], "1500") << "stored values never change with it";
    Press(bed, "Background/NotationBtn");
    EXPECT_EQ(bed.MenuPart<eng::Label>(gold)->text, "1.5k");
}

TEST_F(SettingsTest, PasteRefusesABadClipboardAndReplacesOnlyOnceConfirmed) {
    // The save to paste: another player's, copied on their machine.
    std::string pasted;
    {
        // A folder of its own makes this a different player. The text is copied into pasted
        // because the clipboard goes with this bed.
        TempDir other;
        MenuBed source(other.path());
        DataMgr::Instance().AddGold(mpz_class(777777));
        OpenPage(source);
        Press(source, "Background/CopyBtn");
        pasted = source.engine().clipboard().GetText();
        // The first six characters are enough to recognise the added gold; whatever is stored
        // after them does not matter.
        EXPECT_EQ(SaveTransfer::Check(pasted)["members"]["_characterData"]["Gold"].get<std::string>().substr(0, 6), "777777");
    }
    MenuBed bed(dir.path());
    OpenPage(bed);
    // Taken before the first paste, as the measure for both the cancelled and the replaced case.
    const std::string mine = bed.prefs().GetString("_characterData");
    bed.engine().clipboard().SetText("hello there");
    Press(bed, "Background/PasteBtn");
    EXPECT_TRUE(UIMgr::Instance().GetPageIsOpened(EUIPageID::UITipsPanel)) << "a tip says why";
    EXPECT_FALSE(Shown(bed, "ConfirmPanel"));
    UIMgr::Instance().Close(EUIPageID::UITipsPanel);

    bed.engine().clipboard().SetText(pasted);
    Press(bed, "Background/PasteBtn");
    ASSERT_TRUE(Shown(bed, "ConfirmPanel"));
    // 777777 is cut to 777k, not rounded up to 778k.
    EXPECT_NE(Text(bed, "ConfirmPanel/Box/Txt").find("777k gold"), std::string::npos) << Text(bed, "ConfirmPanel/Box/Txt");
    Press(bed, "ConfirmPanel/Box/CancelBtn");
    EXPECT_FALSE(Shown(bed, "ConfirmPanel"));
    EXPECT_EQ(nlohmann::json::parse(bed.prefs().GetString("_characterData"))["Gold"],
              nlohmann::json::parse(mine)["Gold"]) << "cancelled: nothing changes";

    // The clipboard still holds the save, so pressing again brings the question back.
    Press(bed, "Background/PasteBtn");
    Press(bed, "ConfirmPanel/Box/ReplaceBtn");
    // Leaves time for the quit, and for a save of the old state that would overwrite the pasted
    // one if the game still wrote.
    bed.RunFor(3);
    EXPECT_TRUE(bed.engine().quitRequested()) << "the game closes so that the next start loads the pasted save";
    EXPECT_EQ(nlohmann::json::parse(bed.prefs().GetString("_characterData"))["Gold"].get<std::string>().substr(0, 6), "777777")
        << "and nothing in memory was saved over it";
    const auto kept = eng::ReadFile(dir.path() / SaveTransfer::kReplacedFile);
    ASSERT_TRUE(kept);
    // The replaced save is kept in the form that Copy produces, so Check accepts it and it could
    // be pasted back.
    EXPECT_EQ(SaveTransfer::Check(*kept)["members"]["_characterData"]["Gold"], nlohmann::json::parse(mine)["Gold"]);
}

}  // namespace
}  // namespace FrameWork
