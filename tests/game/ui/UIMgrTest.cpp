/*
 * Opens, loads, shows, hides and closes pages through the UI manager and compares the exact order
 * of page hooks and log lines. Every registered page is the same probe, which logs its hooks under
 * the page's name, and a capture collects them next to the manager's own lines. Open returns
 * before the page's template has arrived, so tests step the bed before looking at a loaded page.
 * The manager's list of open pages runs from bottom to top, and a newly loaded page may close or
 * hide those beneath it.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "tests/game/ui/UiBed.h"

namespace FrameWork {
namespace {

// A page that writes each hook to the log, so one capture shows hooks and the manager's own lines in
// the order they happened.
class ProbePage : public UIBase {
public:
    void OnAwake() override { Say("OnAwake"); }
    void OnStart() override { Say("OnStart"); }
    void AddEventListener() override { Say("AddEventListener"); }
    void FillStaticContent() override { Say("FillStaticContent"); }
    void FillDynamicContent() override { Say("FillDynamicContent"); }
    void RemoveEventListener() override { Say("RemoveEventListener"); }
    void OnHide() override { Say("OnHide"); }
    void OnShow() override { Say("OnShow"); }
    void OnDispose() override { Say("OnDispose"); }

private:
    // The name comes from the page's data, so the manager must have set m_uiData before it calls
    // the first hook, OnAwake.
    void Say(const char* hook) { eng::log::Info(m_uiData->m_uiName + "." + hook); }
};

// The pages of the fixture's "UISettings" table, by id.
constexpr int FullA = 1, FullB = 2, PopupA = 3, PopupB = 4, TipsA = 5, OtherA = 6, LuaPage = 7, Nobody = 8,
              NotAPage = 9, NoRoot = 10, NullA = 11;

class UIMgrTest : public ::testing::Test {
protected:
    UIMgrTest() : bed(BRINDLEWICK_FIXTURES_DIR "/ui") {
        // Nobody and NotAPage are left out on purpose: opening them has to fail for want of a page
        // class.
        for (const char* name : {"FullA", "FullB", "PopupA", "PopupB", "TipsA", "OtherA", "LuaPage", "NoRoot", "NullA"})
            bed.engine().registry().Register(name, [] { return std::make_unique<ProbePage>(); });
        // Drops whatever was logged while the bed started, since several tests compare the whole
        // capture.
        capture.Clear();
    }
    UIMgr& ui() { return UIMgr::Instance(); }
    // Opens the page and lets its template arrive.
    void OpenLoaded(int id) {
        ui().Open(id);
        bed.Frames(2);
    }
    std::vector<int> OpenIds() {
        std::vector<int> ids;
        for (const auto& d : ui().m_queueUIOpened) ids.push_back(d->m_page);
        return ids;
    }
    // Lines of the capture that name a page hook or close, in order.
    std::string Hooks() const {
        // Takes the information lines alone, without their "[I] " prefix, and puts a space after
        // each, so "[I] FullA.OnAwake" becomes "FullA.OnAwake ". Warnings and errors do not appear
        // here; tests that expect them read the capture itself.
        std::string out;
        size_t at = 0;
        const std::string& text = capture.text();
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            std::string line = text.substr(at, end - at);
            if (line.rfind("[I] ", 0) == 0) out += line.substr(4) + " ";
            // A last line without a line break must end the loop explicitly: npos + 1 wraps round
            // to 0 and the text would be read from the start again.
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return out;
    }

    eng::log::Capture capture;
    UiBed bed;
};

TEST_F(UIMgrTest, OpenRunsTheHooksInOrderOnceTheTemplateHasArrivedAndCloseTakesItAllDown) {
    ui().Open(FullA, 7);
    EXPECT_EQ(Hooks(), "FullA.OnAwake ") << "the template is still on its way";
    ASSERT_EQ(OpenIds(), std::vector<int>{FullA});
    // Holding the shared data keeps it readable after Close, which is how the test sees that the
    // manager cleared its page and root pointers.
    std::shared_ptr<UIData> data = ui().GetPage(FullA);
    EXPECT_EQ(data->m_id, 1);
    EXPECT_EQ(data->m_UIDepth, 10);
    EXPECT_EQ(data->m_UIAssetsName, (std::vector<std::string>{"FullA", "Extra"}));
    EXPECT_EQ(data->m_strUIScriptName, "FullAPresenter");
    EXPECT_EQ(data->m_UIPageObject, nullptr);

    bed.Frames(2);
    EXPECT_EQ(Hooks(), "FullA.OnAwake FullA.OnStart FullA.AddEventListener FullA.FillStaticContent FullA.FillDynamicContent ");
    eng::GameObject* root = bed.uiRoot().transform().Find("FullA") ? &bed.uiRoot().transform().Find("FullA")->gameObject() : nullptr;
    ASSERT_NE(root, nullptr) << "the page root hangs under UIRoot, named after the page";
    EXPECT_EQ(data->m_UIPageObject, root);
    UIBase* page = data->m_ui.get();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(std::any_cast<int>(page->m_Data), 7);
    EXPECT_TRUE(page->IsActive());

    capture.Clear();
    ui().Close(FullA);
    EXPECT_EQ(Hooks(), "FullA.Close FullA.OnHide FullA.RemoveEventListener FullA.OnDispose ")
        << "the close line comes before OnHide";
    EXPECT_TRUE(OpenIds().empty());
    EXPECT_EQ(data->m_ui, nullptr);
    EXPECT_EQ(data->m_UIPageObject, nullptr);
    // The page objects leave the scene with the next frame, not inside Close.
    bed.Frames(1);
    EXPECT_EQ(bed.uiRoot().transform().childCount(), 0u);
    EXPECT_EQ(ui().gameObject().GetComponent<UIBase>(), nullptr) << "the page object is gone too";
}

// Close runs the same four steps here as for a loaded page, so OnHide, RemoveEventListener and
// OnDispose must cope with OnStart never having run.
TEST_F(UIMgrTest, APageClosedWhileItsTemplateLoadsIsDisposedAtOnceAndTheTemplateIsDropped) {
    ui().Open(PopupA);
    ui().Close(PopupA);
    EXPECT_EQ(Hooks(), "PopupA.OnAwake PopupA.Close PopupA.OnHide PopupA.RemoveEventListener PopupA.OnDispose ");
    // Long enough for the template to arrive, so a late arrival that still built the page would
    // show in the hooks or under the UI root.
    bed.Frames(3);
    EXPECT_EQ(Hooks(), "PopupA.OnAwake PopupA.Close PopupA.OnHide PopupA.RemoveEventListener PopupA.OnDispose ")
        << "no OnStart once closed";
    EXPECT_EQ(bed.uiRoot().transform().childCount(), 0u);
    EXPECT_TRUE(OpenIds().empty());
}

TEST_F(UIMgrTest, ALoadedPageAppliesItsWindowTypeToThePagesBeneath) {
    struct Case {
        const char* what;
        std::vector<int> below;  // opened and loaded one by one, bottom first
        int top;
        std::vector<int> left;
        std::string hooks;  // what the top page's load did to the others
    };
    // The walk goes from the new page downwards. In the second case FullB closes TipsA, hides
    // PopupA, hides FullA and stops; hidden pages stay in the list, so {FullA, PopupA, FullB}
    // remains. In the fourth, loading PopupA already closes the first TipsA while the stack is
    // built, and PopupB closes just the second one.
    const Case cases[] = {
        {"a popup closes the tips beneath, skips others and stops at a full page",
         {FullA, TipsA, OtherA}, PopupA, {FullA, OtherA, PopupA}, "TipsA.Close TipsA.OnHide TipsA.RemoveEventListener TipsA.OnDispose "},
        {"a full page closes tips, hides popups and the next full page, and stops there",
         {FullA, PopupA, TipsA}, FullB, {FullA, PopupA, FullB},
         "TipsA.Close TipsA.OnHide TipsA.RemoveEventListener TipsA.OnDispose PopupA.OnHide FullA.OnHide "},
        {"a full page walks past pages without a window type", {FullA, NullA}, FullB, {FullA, NullA, FullB}, "FullA.OnHide "},
        {"a popup stops at a popup", {FullA, TipsA, PopupA, TipsA}, PopupB, {FullA, PopupA, PopupB},
         "TipsA.Close TipsA.OnHide TipsA.RemoveEventListener TipsA.OnDispose "},
        {"a full page stops at the first full page", {FullA, FullB}, PopupA, {FullA, FullB, PopupA}, ""},
        {"tips and others leave the pages alone", {FullA, PopupA}, TipsA, {FullA, PopupA, TipsA}, ""},
    };
    for (const Case& c : cases) {
        ui().CloseAll();
        for (int id : c.below) OpenLoaded(id);
        // Cleared once the lower pages are in place, because loading them applies their own window
        // rules and logs hooks too.
        capture.Clear();
        OpenLoaded(c.top);
        const std::string loadLines = std::string(ui().GetPage(c.top)->m_uiName) + ".OnAwake ";
        std::string hooks = Hooks();
        // Keep what happened to the other pages: drop the top page's own hooks.
        std::string others;
        // Each word ends with a space, the last one included, so find succeeds on every pass. The
        // name is matched together with its dot, so a page whose name merely begins the same way
        // would not be dropped.
        for (size_t at = 0; at < hooks.size();) {
            size_t end = hooks.find(' ', at);
            std::string word = hooks.substr(at, end - at);
            if (word.rfind(ui().GetPage(c.top)->m_uiName + ".", 0) != 0) others += word + " ";
            at = end + 1;
        }
        EXPECT_EQ(OpenIds(), c.left) << c.what;
        EXPECT_EQ(others, c.hooks) << c.what;
    }
}

// An id outside the valid range is refused before the depth is raised. One inside it costs 10 of
// depth even if its row or class is missing and no page opens.
TEST_F(UIMgrTest, BadIdsMissingRowsAndMissingClassesAreLoggedAndOpenNothing) {
    struct Case {
        int id;
        int depthAdded;
        const char* log;  // the whole capture
    };
    const Case cases[] = {
        {0, 0, "[E] UI [ 0 ] Open Failed!\n"},
        {1000, 0, "[E] UI [ 1000 ] Open Failed!\n"},
        {-3, 0, "[E] UI [ -3 ] Open Failed!\n"},
        {999, 10, "[W] dic == null\n"},
        {LuaPage, 10, ""},
        {Nobody, 10, "[E] UI [ 8 ] Open Failed!\n"},
        {NotAPage, 10, "[E] UI [ 9 ] Open Failed!\n"},
    };
    for (const Case& c : cases) {
        capture.Clear();
        const int depth = ui().iCurPanelDepth;
        ui().Open(c.id, 1);
        bed.Frames(2);
        // The whole text is compared, so an additional line fails the case as well. LuaPage opens
        // nothing and logs nothing.
        EXPECT_EQ(capture.text(), c.log) << c.id;
        EXPECT_EQ(ui().iCurPanelDepth - depth, c.depthAdded) << c.id;
        EXPECT_TRUE(OpenIds().empty()) << c.id;
        EXPECT_EQ(bed.uiRoot().transform().childCount(), 0u) << c.id;
    }
    // Other operations ignore such ids without a word.
    capture.Clear();
    ui().Close(0);
    ui().Show(1000);
    ui().Hide(-1);
    ui().Return(5000);
    EXPECT_EQ(capture.text(), "");
    // -1 asks for the topmost page, and with no page open there is none.
    EXPECT_EQ(ui().GetPage(-1), nullptr);
}

TEST_F(UIMgrTest, ATemplateWithoutAUiRootIsReportedAndItsPageDropped) {
    OpenLoaded(FullA);
    capture.Clear();
    OpenLoaded(NoRoot);
    EXPECT_EQ(capture.text(), "[I] NoRoot.OnAwake\n[E] UI template 'NoRoot' has no UI root\n");
    EXPECT_EQ(OpenIds(), std::vector<int>{FullA}) << "dropped from the list, the page beneath untouched";
    // A frame lets the dropped template leave the scene, so what remains under the root is FullA's
    // alone.
    bed.Frames(1);
    EXPECT_EQ(bed.uiRoot().transform().childCount(), 1u) << "nothing of the broken template stays";
    // Pages are components on the manager's own object, so a leftover NoRoot page would be counted
    // here.
    EXPECT_EQ(ui().gameObject().GetComponents<UIBase>().size(), 1u);
    // The game goes on: the same page can be asked for again, and others still open.
    OpenLoaded(PopupA);
    EXPECT_EQ(OpenIds(), (std::vector<int>{FullA, PopupA}));
}

TEST_F(UIMgrTest, OpeningAnOpenPageOnlyShowsItAgainWithTheNewArgumentIfThereIsOne) {
    OpenLoaded(FullA);
    ui().Open(FullA, 5);
    OpenLoaded(PopupA);
    capture.Clear();
    // Taken after both pages are open, to show that showing one again does not raise the depth as
    // opening does.
    const int depth = ui().iCurPanelDepth;
    ui().Open(FullA);
    ui().Open(FullA, std::string("again"));
    bed.Frames(2);
    EXPECT_EQ(Hooks(), "FullA.OnShow FullA.OnShow ") << "no window rule runs";
    // any_cast needs the exact stored type, which is why the argument above is a std::string and
    // not a bare literal.
    EXPECT_EQ(std::any_cast<std::string>(ui().GetPage(FullA)->m_ui->m_Data), "again");
    EXPECT_EQ(OpenIds(), (std::vector<int>{FullA, PopupA})) << "the list order stays";
    EXPECT_EQ(ui().iCurPanelDepth, depth);
}

// The stack is FullA, TipsA, OtherA from bottom to top. GetPrePage gives null in two different
// cases: FullA has nothing beneath it, and PopupA is not open at all.
TEST_F(UIMgrTest, ListQueriesAndBulkCloses) {
    OpenLoaded(FullA);
    OpenLoaded(TipsA);
    OpenLoaded(OtherA);
    EXPECT_EQ(ui().GetPage(OtherA)->m_id, 3);
    EXPECT_EQ(ui().GetPage(-1), ui().GetPage(OtherA));
    EXPECT_EQ(ui().GetCurrUIData(), ui().GetPage(OtherA));
    EXPECT_EQ(ui().GetPrePage(OtherA), ui().GetPage(TipsA));
    EXPECT_EQ(ui().GetPrePage(FullA), nullptr);
    EXPECT_EQ(ui().GetPrePage(PopupA), nullptr);
    EXPECT_EQ(ui().GetEffectMaskUIData(), ui().GetPage(FullA)) << "tips and others have no effect on the mask";
    EXPECT_TRUE(ui().GetPageIsOpened(TipsA));
    EXPECT_FALSE(ui().GetPageIsOpened(PopupA));

    ui().ClosePrePage(FullA);
    EXPECT_EQ(OpenIds(), (std::vector<int>{FullA, TipsA, OtherA})) << "the bottom page has no page below";
    // It is the page named here that closes, not the one beneath it: OtherA goes and TipsA stays.
    // The call for FullA closed nothing because no page lies under it.
    ui().ClosePrePage(OtherA);
    EXPECT_EQ(OpenIds(), (std::vector<int>{FullA, TipsA}));
    OpenLoaded(OtherA);
    // Closing runs from the top down and ends at the page named, so FullA, which lies beneath
    // TipsA, also survives. When that page is not open nothing ends the walk, and all pages close.
    ui().CloseAllExcept(TipsA);
    EXPECT_EQ(OpenIds(), (std::vector<int>{FullA, TipsA}));
    ui().CloseAllExcept(PopupA);
    EXPECT_TRUE(OpenIds().empty()) << "an id that is not open spares nothing";

    OpenLoaded(TipsA);
    capture.Clear();
    // Only tips are open, so there is no page that affects the mask: the result is null and an
    // error is logged.
    EXPECT_EQ(ui().GetEffectMaskUIData(), nullptr);
    EXPECT_EQ(capture.text(), "[E] GetEffectMaskUIData Error\n");
    OpenLoaded(FullA);
    ui().CloseAllExceptLoadingWindow();
    EXPECT_TRUE(OpenIds().empty());
}

// Return closes its page, then sends OnShow to the pages beneath, down to and including the first
// full page. ReturnPageID is back at -1 after both calls, so no return is left pending for a later
// one.
TEST_F(UIMgrTest, ReturnClosesThePageAndShowsWhatItHidDownToTheFullPage) {
    OpenLoaded(FullA);
    OpenLoaded(PopupA);
    OpenLoaded(PopupB);
    capture.Clear();
    ui().Return(PopupB);
    EXPECT_EQ(Hooks(), "PopupB.Close PopupB.OnHide PopupB.RemoveEventListener PopupB.OnDispose PopupA.OnShow FullA.OnShow ");
    EXPECT_EQ(OpenIds(), (std::vector<int>{FullA, PopupA})) << "pages further down are shown, not closed";
    EXPECT_EQ(ui().ReturnPageID, -1);
    capture.Clear();
    // FullA is at the bottom while PopupA lies above it. The walk only goes down, so PopupA stays
    // open and gets no OnShow.
    ui().Return(FullA);
    EXPECT_EQ(Hooks(), "FullA.Close FullA.OnHide FullA.RemoveEventListener FullA.OnDispose ")
        << "the bottom page has nothing below to show";
    EXPECT_EQ(OpenIds(), std::vector<int>{PopupA});
    EXPECT_EQ(ui().ReturnPageID, -1);
}

TEST_F(UIMgrTest, TheFirstLoadedPageRemovesTheSplash) {
    eng::GameObject* splash = bed.engine().world().CreateObject("Splash");
    // The splash is handed over before any page loads, and the first load destroys the object and
    // clears this pointer.
    ui().m_gUISphlash = splash;
    OpenLoaded(FullA);
    EXPECT_TRUE(ui().IsSphlashHiding);
    EXPECT_EQ(ui().m_gUISphlash, nullptr);
    EXPECT_EQ(bed.engine().world().Find("Splash"), nullptr);
}

// The manager listens for loaded pages, and Init runs a second time here on the same manager. If
// the earlier subscription stayed, PopupA's load would be handled twice; one close line for TipsA
// shows it was heard once.
TEST_F(UIMgrTest, InitAgainClosesTheOldPagesAndHearsEachLoadOnce) {
    OpenLoaded(FullA);
    OpenLoaded(PopupA);
    OpenLoaded(TipsA);
    ui().Init();
    EXPECT_TRUE(OpenIds().empty());
    // The depth starts again from 0, so pages opened after Init get the depths of a fresh start.
    EXPECT_EQ(ui().iCurPanelDepth, 0);
    bed.Frames(1);
    EXPECT_EQ(bed.uiRoot().transform().childCount(), 0u) << "no page is left on screen with nobody to close it";
    OpenLoaded(FullA);
    OpenLoaded(TipsA);
    capture.Clear();
    OpenLoaded(PopupA);
    EXPECT_EQ(capture.Count("TipsA.Close"), 1u);
}

}  // namespace
}  // namespace FrameWork
