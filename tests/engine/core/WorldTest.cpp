/*
 * Runs a World frame by frame and checks the order of component hooks, the moment destroyed
 * objects really go, lookups after changes, and the building of object trees from JSON templates.
 * The test components note their hooks in one shared journal, which the tests compare with an
 * expected list and clear between steps. Frame() makes the same four World calls in a fixed order,
 * so a test decides when starts, updates and removals happen. Components made from a template
 * can't be handed the journal by the test, so they fetch it from a global pointer that the fixture
 * sets and resets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

// Writes each lifecycle hook it receives into a shared journal as "<label>.<hook>".
struct Journal : Component {
    // While this is null, Note drops the hook. On an active object Awake and OnEnable run inside
    // AddComponent, before a test can set the pointer, so a plain Journal misses those two there.
    std::vector<std::string>* out = nullptr;
    std::string label;
    // A missing label becomes "", but value() throws when the label is there and isn't a string.
    // The malformed template case with label 7 rests on that.
    void Load(const nlohmann::json& props) override { label = props.value("label", ""); }
    void Note(const char* hook) {
        if (out) out->push_back(label + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

std::vector<std::string>* g_journal = nullptr;  // lets template-made components find the journal
struct TemplateJournal : Journal {
    // Taken in the constructor, ahead of Awake, so these components record their hooks from the
    // very first one.
    TemplateJournal() { out = g_journal; }
};

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};

struct Idle : Component {};  // nothing to do in any frame

// Runs its task once, from inside its Update.
struct Once : Component {
    std::function<void()> task;
    void Update() override {
        // The exchange empties task before the call, so it runs once and may set a new task for
        // the next frame. The local copy also keeps the function alive while it runs.
        if (auto run = std::exchange(task, nullptr)) run();
    }
};

// Leaves the Update phase after an Update while resting, until woken.
struct Sleeper : Journal {
    bool resting = false;
    void Update() override {
        Journal::Update();
        // The Update is noted before leaving the phase, so a Sleeper set to rest still shows one
        // last Update.
        if (resting) TakeUpdates(false);
    }
    void Wake() {
        // Cleared along with rejoining, or the next Update would take the component straight out
        // of the phase again. A test that wants just one Update sets resting back to true after
        // Wake.
        resting = false;
        TakeUpdates(true);
    }
};

class WorldTest : public ::testing::Test {
protected:
    // The types are registered after the world has been built on the registry, yet before a
    // template names them. Templates that say "Journal" get a TemplateJournal, which
    // GetComponent<Journal> still finds through its base class.
    WorldTest() : world(registry) {
        registry.Register<TemplateJournal>("Journal");
        registry.Register<Thrower>("Thrower");
        g_journal = &journal;
        log::SetQuiet(true);
    }
    // Runs before the members are destroyed. Components that already exist hold their own copy of
    // the pointer in out, so their teardown hooks still reach the journal.
    ~WorldTest() override { g_journal = nullptr; }

    // One frame as the engine runs it (without timers, tweens and drawing).
    void Frame() {
        // Starts come first, so a new component has its Start before its first Update. The flush
        // comes last, so an object destroyed ahead of or during a frame still runs that frame to
        // its end.
        world.StartPending();
        world.UpdateComponents();
        world.LateUpdateComponents();
        world.FlushDestroyed();
    }
    Journal* Add(GameObject* go, std::string label) {
        auto* j = go->AddComponent<Journal>();
        j->out = &journal;
        j->label = std::move(label);
        // Wipes all that was noted so far, by other components too. Call Add before the steps to
        // be checked; called from inside an Update, it also loses the earlier entries of that
        // frame.
        journal.clear();
        return j;
    }

    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    ComponentRegistry registry;
    // Has to stay below registry: members are built in the order of declaration and destroyed in
    // reverse, and the world is built from the registry.
    World world;
};

using Steps = std::vector<std::string>;

TEST_F(WorldTest, LifecycleRunsInTheDocumentedOrder) {
    GameObject* go = world.CreateObject("hero");
    go->AddComponent<TemplateJournal>();  // no label: hooks read ".Awake" etc.
    EXPECT_EQ(journal, (Steps{".Awake", ".OnEnable"})) << "Awake and OnEnable run inside AddComponent";
    journal.clear();
    Frame();
    Frame();
    EXPECT_EQ(journal, (Steps{".Start", ".Update", ".LateUpdate", ".Update", ".LateUpdate"}));
    journal.clear();
    go->SetActive(false);
    Frame();
    go->SetActive(true);
    EXPECT_EQ(journal, (Steps{".OnDisable", ".OnEnable"})) << "an inactive object gets no Update";
    journal.clear();
    world.Destroy(go);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    // The object was marked before the frame began and still gets its Update and LateUpdate;
    // OnDisable and OnDestroy follow from the flush at the end.
    Frame();
    EXPECT_EQ(journal, (Steps{".Update", ".LateUpdate", ".OnDisable", ".OnDestroy"}));
}

TEST_F(WorldTest, ComponentOnInactiveObjectWakesWhenActivated) {
    GameObject* parent = world.CreateObject("parent");
    GameObject* child = world.CreateObject("child", &parent->transform());
    parent->SetActive(false);
    // The child is switched on itself but inactive through its parent, so Awake hasn't run yet. By
    // the time it does, out is set, and the journal catches Awake and OnEnable as well.
    Add(child, "c");
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(journal, (Steps{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
    journal.clear();
    // Destroyed before it ever woke: no hooks at all.
    GameObject* sleeper = world.CreateObject("sleeper");
    sleeper->SetActive(false);
    Add(sleeper, "s");
    world.Destroy(sleeper);
    Frame();
    EXPECT_EQ(journal, (Steps{"c.Update", "c.LateUpdate"}));
}

TEST_F(WorldTest, DisabledComponentSkipsUpdatesAndRestartsNothing) {
    GameObject* go = world.CreateObject("go");
    Journal* j = Add(go, "j");
    // Uses up the one Start, so a second Start after the component is enabled again would show in
    // the list below.
    Frame();
    journal.clear();
    j->SetEnabled(false);
    Frame();
    j->SetEnabled(true);
    Frame();
    EXPECT_EQ(journal, (Steps{"j.OnDisable", "j.OnEnable", "j.Update", "j.LateUpdate"}));
}

TEST_F(WorldTest, DestroyIsDeferredAndHandlesGoEmpty) {
    GameObject* root = world.CreateObject("root");
    GameObject* child = world.CreateObject("child", &root->transform());
    Journal* comp = Add(child, "c");
    // Handles are taken while the objects live. After the flush the raw pointers root, child and
    // comp must not be used any more, and only the handles can tell that their targets are gone.
    Handle<GameObject> hRoot(root), hChild(child);
    Handle<Journal> hComp(comp);
    world.Destroy(root);
    EXPECT_TRUE(hRoot && hChild && hComp) << "still there until the end of the frame";
    EXPECT_TRUE(root->destroyed());
    EXPECT_TRUE(child->destroyed());
    // Flushes without running a frame, so the journal holds just the two teardown hooks.
    world.FlushDestroyed();
    EXPECT_FALSE(hRoot);
    EXPECT_FALSE(hChild);
    EXPECT_FALSE(hComp);
    EXPECT_EQ(hChild.get(), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(journal, (Steps{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(WorldTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = world.CreateObject("go");
    Journal* a = Add(go, "a");
    Handle<Journal> ha(a);
    world.Destroy(a);
    EXPECT_EQ(go->GetComponent<Journal>(), nullptr) << "a component on its way out is not found";
    world.FlushDestroyed();
    EXPECT_FALSE(ha);
    EXPECT_TRUE(go->components().empty());
    Frame();
    EXPECT_EQ(journal, (Steps{"a.OnDisable", "a.OnDestroy"}));
}

// Lookups are kept per object and type; every change of its components must show in the next one.
TEST_F(WorldTest, ComponentLookupsFollowComponentsComingAndGoing) {
    GameObject* go = world.CreateObject("go");
    // Added first, so it is what a lookup by the base type must return, and it is the component
    // still left at the end.
    go->AddComponent<Idle>();
    EXPECT_EQ(go->GetComponent<Journal>(), nullptr);
    EXPECT_EQ(go->GetComponent<Component>(), go->GetComponent<Idle>()) << "a base type finds the first of its kind";
    // The lookup above has already found no Journal, so a remembered miss has to be dropped here.
    // The same goes for remembered hits when a and b are destroyed below.
    Journal* a = Add(go, "a");
    EXPECT_EQ(go->GetComponent<Journal>(), a) << "added after a lookup that found none";
    Journal* b = Add(go, "b");
    EXPECT_EQ(go->GetComponents<Journal>(), (std::vector<Journal*>{a, b}));
    world.Destroy(a);
    EXPECT_EQ(go->GetComponent<Journal>(), b) << "the next one once the first is on its way out";
    world.FlushDestroyed();
    EXPECT_EQ(go->GetComponents<Journal>(), (std::vector<Journal*>{b}));
    world.Destroy(b);
    world.FlushDestroyed();
    EXPECT_EQ(go->GetComponent<Journal>(), nullptr);
    EXPECT_NE(go->GetComponent<Idle>(), nullptr);
}

TEST_F(WorldTest, ComponentsWithNothingToDoEachFrameLeaveTheOthersRunningInTheirOrder) {
    GameObject* go = world.CreateObject("go");
    go->AddComponent<Idle>();
    Journal* a = Add(go, "a");
    go->AddComponent<Idle>();
    Once* once = go->AddComponent<Once>();
    Add(world.CreateObject("other"), "b");
    Frame();
    EXPECT_EQ(journal, (Steps{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

    // One added from inside an Update joins from the next frame; a destroyed one drops out.
    once->task = [&] { Add(go, "c")->out->push_back("added"); };
    Frame();
    EXPECT_EQ(journal, (Steps{"added", "b.Update", "a.LateUpdate", "b.LateUpdate"})) << "adding c cleared a.Update";
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Steps{"c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
    world.Destroy(a);
    go->AddComponent<Idle>();
    // The destroyed a still runs in this frame and goes at its end, so these entries are thrown
    // away and the next frame is the one compared.
    Frame();
    journal.clear();
    Frame();
    EXPECT_EQ(journal, (Steps{"b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}));
}

// Past one word of the phases' bit sets, with components switched by an earlier one in the same
// frame, and with the slots of destroyed ones left open and later closed up.
TEST_F(WorldTest, ManyComponentsRunInCreationOrderThroughSwitchesAndDestruction) {
    std::vector<Journal*> all;
    Once* switcher = nullptr;  // in the same word as those it switches, ahead of them
    for (int i = 0; i < 150; ++i) {
        // Ninety journals come before the switcher, so counting from 0 it is number 90, while
        // journals 100 and 120 become numbers 101 and 121. With words of 64 bits all three lie
        // between 64 and 127.
        if (i == 90) switcher = world.CreateObject("switcher")->AddComponent<Once>();
        all.push_back(Add(world.CreateObject("go"), std::to_string(i)));
    }
    Frame();
    all[120]->SetEnabled(false);
    // Returns the labels of the Updates in the order they ran: "12.Update" loses its last 7
    // characters and gives "12". "12.LateUpdate" doesn't match, as the dot is part of the ending
    // looked for. The journal is emptied too, so a bare call just discards what was noted.
    auto updates = [&] {
        Steps out;
        for (const std::string& step : journal)
            if (step.ends_with(".Update")) out.push_back(step.substr(0, step.size() - 7));
        journal.clear();
        return out;
    };
    auto labels = [](auto keep) {
        Steps out;
        for (int i = 0; i < 150; ++i)
            if (keep(i)) out.push_back(std::to_string(i));
        return out;
    };
    Frame();
    updates();

    switcher->task = [&] {
        // Its turn is still to come when the switcher runs, so 100 already misses this frame,
        // while 120 comes back in it. That leaves 100 as the one label missing.
        all[100]->SetEnabled(false);
        all[120]->SetEnabled(true);  // it started before it was disabled: it runs this very frame
    };
    Frame();
    EXPECT_EQ(updates(), labels([](int i) { return i != 100; }));

    all[100]->SetEnabled(true);
    // Takes out 0, 7, 14 and so on up to 63, ten in all. 70 is a multiple of 7 too but stays,
    // hence the i >= 70 in the expected list. The pointers to these ten must not be used after the
    // next frame.
    for (int i = 0; i < 10; ++i) world.Destroy(&all[i * 7]->gameObject());
    Frame();  // they go at its end
    updates();
    Frame();
    EXPECT_EQ(updates(), labels([](int i) { return i % 7 != 0 || i >= 70; })) << "a few went: the rest keep their order";

    // Sixty more go, which makes 70 of the 150 and leaves gaps wide enough for the list to close
    // up.
    for (int i = 70; i < 130; ++i) world.Destroy(&all[i]->gameObject());
    Frame();
    Add(world.CreateObject("late"), "late");
    Frame();
    updates();
    Frame();
    // Sixty labels remain below 70 and twenty from 130 on; with "late" at the end that makes 81.
    Steps expected = labels([](int i) { return (i % 7 != 0 && i < 70) || i >= 130; });
    expected.push_back("late");
    EXPECT_EQ(updates(), expected) << "after the list closed up, a new one still comes last";
}

// One woken by an earlier component runs in that same frame; one woken by a later one waits for the
// next; and one woken between frames is not lost.
TEST_F(WorldTest, ComponentsThatRestRejoinTheUpdatesWhereTheyStand) {
    auto sleeper = [&](const char* label) {
        auto* s = world.CreateObject(label)->AddComponent<Sleeper>();
        s->out = &journal;
        s->label = label;
        // Resting from the start means one Update in the first frame and none in the second.
        s->resting = true;
        return s;
    };
    // The order of creation matters here: early, s, late, t is also the order in which they
    // update, so s stands before late and t after it.
    Once* early = world.CreateObject("early")->AddComponent<Once>();
    Sleeper* s = sleeper("s");
    Once* late = world.CreateObject("late")->AddComponent<Once>();
    Sleeper* t = sleeper("t");
    auto updates = [&] {
        Frame();
        Steps out;
        // The exchange hands over the noted steps and leaves the journal empty for the next frame.
        for (const std::string& step : std::exchange(journal, {}))
            if (step.ends_with(".Update")) out.push_back(step);
        return out;
    };
    EXPECT_EQ(updates(), (Steps{"s.Update", "t.Update"}));
    EXPECT_EQ(updates(), Steps{}) << "both rest";

    early->task = [&] {
        s->Wake();
        t->Wake();
    };
    EXPECT_EQ(updates(), (Steps{"s.Update", "t.Update"}));
    // Setting the flag alone doesn't stop them at once: each runs one more Update and leaves the
    // phase at the end of it.
    s->resting = t->resting = true;
    EXPECT_EQ(updates(), (Steps{"s.Update", "t.Update"}));
    EXPECT_EQ(updates(), Steps{});

    // Waking and then resting again gives each exactly one Update. The turn of t is still to come,
    // so it runs in this frame; that of s has passed, so it runs in the next, when t is already at
    // rest.
    late->task = [&] {
        s->Wake();
        t->Wake();
        s->resting = t->resting = true;
    };
    EXPECT_EQ(updates(), Steps{"t.Update"}) << "s comes before the one that woke it";
    EXPECT_EQ(updates(), Steps{"s.Update"});
    EXPECT_EQ(updates(), Steps{});

    t->Wake();
    EXPECT_EQ(updates(), Steps{"t.Update"});
}

TEST_F(WorldTest, FailingUpdateIsLoggedAndTheOthersRun) {
    log::Capture capture;
    GameObject* go = world.CreateObject("broken");
    // Made before the working object, so the exception comes ahead of f's turn in the same phase.
    go->AddComponent<Thrower>();
    Add(world.CreateObject("fine"), "f");
    Frame();
    EXPECT_TRUE(capture.Contains("[E] Update of broken: boom"));
    EXPECT_EQ(journal, (Steps{"f.Start", "f.Update", "f.LateUpdate"}));
}

TEST_F(WorldTest, FindByPathAndTag) {
    GameObject* ui = world.CreateObject("UIRoot");
    GameObject* panel = world.CreateObject("Panel", &ui->transform());
    GameObject* button = world.CreateObject("Close Button", &panel->transform());
    button->SetTag("Player");
    // A path given to an object starts with its children, while one given to the world starts with
    // the name of a root.
    EXPECT_EQ(ui->Find("Panel/Close Button"), button);
    EXPECT_EQ(world.Find("UIRoot/Panel/Close Button"), button);
    EXPECT_EQ(world.Find("UIRoot"), ui);
    EXPECT_EQ(ui->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(ui->Find("Close Button"), nullptr) << "paths go one level at a time";
    EXPECT_EQ(world.FindWithTag("Player"), button);
    panel->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr) << "inactive objects are not found by tag";
}

TEST_F(WorldTest, SceneUnloadKeepsPersistentObjects) {
    GameObject* keeper = world.CreateObject("DataMgr");
    world.DontDestroyOnLoad(keeper);
    // Created after its parent was marked persistent, so it has to take that over from the parent.
    GameObject* child = world.CreateObject("child", &keeper->transform());
    Handle<GameObject> hLevel(world.CreateObject("Level"));
    EXPECT_TRUE(keeper->persistent());
    EXPECT_TRUE(child->persistent());
    world.UnloadScene(world.activeScene());
    world.BeginScene();
    EXPECT_FALSE(hLevel);
    EXPECT_EQ(world.Find("DataMgr/child"), child);
}

// Describes four objects, Hero, Body, Fist and Bar, of which Fist starts inactive. Body names no
// transform, so its position is zero, which the copying tests rely on. Each call parses a fresh
// value.
nlohmann::json HeroTemplate() {
    return nlohmann::json::parse(R"({
        "name": "Hero", "tag": "Player",
        "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
        "components": [{"type": "Journal", "label": "root"}],
        "children": [
            {"name": "Body", "components": [{"type": "Journal", "label": "body"}],
             "children": [{"name": "Fist", "active": false, "components": [{"type": "Journal", "label": "fist"}]}]},
            {"name": "Bar", "transform": {"rect": {"anchorMin": [0, 1], "sizeDelta": [200, 40]}}}
        ]})");
}

TEST_F(WorldTest, TemplateInstancesAreDeepCopies) {
    GameObject* a = world.Instantiate(HeroTemplate());
    EXPECT_EQ(journal, (Steps{"root.Awake", "root.OnEnable", "body.Awake", "body.OnEnable"}))
        << "the whole tree is built before anything wakes; inactive parts stay asleep";
    GameObject* b = world.Instantiate(HeroTemplate());
    ASSERT_NE(a, b);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_EQ(a->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(a->transform().localEulerAngles().y, 90, 1e-4);
    GameObject* fist = a->Find("Body/Fist");
    ASSERT_NE(fist, nullptr);
    EXPECT_FALSE(fist->activeSelf());
    // Fist has never been awake, yet its label is there: Load runs while the tree is built and
    // doesn't wait for Awake.
    EXPECT_EQ(fist->GetComponent<Journal>()->label, "fist");
    const RectData* rect = a->Find("Bar")->transform().rect();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(rect->sizeDelta, (Vec2{200, 40}));
    a->Find("Body")->transform().SetLocalPosition({5, 5, 5});
    EXPECT_EQ(b->Find("Body")->transform().localPosition(), Vec3{}) << "copies share nothing";
    EXPECT_EQ(world.objectCount(), 8u);
}

TEST_F(WorldTest, ACopyOfABuiltObjectFollowsItsSourceNotItsRunTimeChanges) {
    // Handed over as a shared pointer, the template can serve later copies of the hero or of its
    // parts. The overload that takes a plain JSON value gives an object that can't be copied, as
    // the last check shows.
    GameObject* hero = world.Instantiate(std::make_shared<const nlohmann::json>(HeroTemplate()));
    GameObject* body = hero->Find("Body");
    body->transform().SetLocalPosition({5, 5, 5});
    body->SetActive(false);
    GameObject* holder = world.CreateObject("Holder");

    // A nested part copies on its own, from its own entry of the template.
    GameObject* copy = world.Instantiate(*body, &holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Body");
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    EXPECT_EQ(copy->transform().localPosition(), Vec3{});
    EXPECT_TRUE(copy->activeSelf());
    ASSERT_NE(copy->Find("Fist"), nullptr);
    EXPECT_EQ(copy->Find("Fist")->GetComponent<Journal>()->label, "fist");

    GameObject* again = world.Instantiate(*hero);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->tag(), "Player");
    EXPECT_EQ(again->Find("Body")->transform().localPosition(), Vec3{});
    // Holder has a template-made child by now, but it was itself made with CreateObject, and that
    // is what counts.
    EXPECT_EQ(world.Instantiate(*holder), nullptr) << "made in code: nothing to copy from";
    EXPECT_EQ(world.Instantiate(*world.Instantiate(HeroTemplate())), nullptr) << "its template was not kept";
}

TEST_F(WorldTest, MalformedTemplateNamesTheFaultAndLeavesNothing) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // The path in a message starts at "template" for the root and adds the names of the children
    // below it. That is why the nested case reads template/B/C, without the root's own name A.
    const Case cases[] = {
        {R"([1, 2])", "template: an object template must be a JSON object"},
        {R"({"name": 5})", "\"name\" must be a string"},
        {R"({"transform": {"position": [1, 2]}})", "transform.position must be an array of three numbers"},
        {R"({"components": [{"label": "x"}]})", "a component needs a \"type\""},
        {R"({"components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
        {R"({"name": "A", "children": [{"name": "B", "children": [{"name": "C", "active": 1}]}]})",
         "template/B/C: \"active\" must be true or false"},
        {R"({"components": [{"type": "Journal", "label": 7}]})", "component Journal:"},
    };
    for (const auto& c : cases) {
        // A shared template is refused on every try, not only on the first.
        const auto shared = std::make_shared<const nlohmann::json>(nlohmann::json::parse(c.json));
        const std::function<GameObject*()> tries[] = {[&] { return world.Instantiate(*shared); },
                                                      [&] { return world.Instantiate(shared); },
                                                      [&] { return world.Instantiate(shared); }};
        for (const auto& attempt : tries) {
            try {
                attempt();
                // Doesn't end the test, so the remaining tries still run. The handler below takes
                // std::runtime_error, which the JSON library's own exceptions don't derive from,
                // so a bad label must arrive in converted form.
                ADD_FAILURE() << c.json << " was accepted";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            }
            // No flush runs here, so whatever a failed build had made must be gone by the time the
            // exception arrives.
            EXPECT_EQ(world.objectCount(), 0u) << c.json;
            EXPECT_TRUE(journal.empty()) << c.json;
        }
    }
}

TEST_F(WorldTest, ATemplateInThePlaceOfOneThatWentIsReadAfresh) {
    // Every round's template lives at the same address once the one before it is gone.
    alignas(nlohmann::json) static unsigned char place[sizeof(nlohmann::json)];
    for (int round = 0; round < 3; ++round) {
        const std::string label = "round" + std::to_string(round);
        nlohmann::json t = {{"name", label},
                            {"components", {{{"type", "Journal"}, {"label", label}}}},
                            {"children", nlohmann::json::array()}};
        // Rounds 0, 1 and 2 get as many children as their number, so content remembered from the
        // round before would show in the child count as well as in the label.
        for (int i = 0; i < round; ++i) t["children"].push_back({{"name", "Child" + std::to_string(i)}});
        // The template is built inside the static buffer, so the deleter may run the destructor
        // but must not free the memory. The next round builds over the same bytes, so by then no
        // owner of the old pointer may be left.
        std::shared_ptr<const nlohmann::json> shared(new (place) nlohmann::json(std::move(t)),
                                                     [](const nlohmann::json* j) { j->~basic_json(); });
        GameObject* first = world.Instantiate(shared);
        GameObject* copy = world.Instantiate(*first);
        for (GameObject* built : {first, copy}) {
            EXPECT_EQ(built->name(), label);
            EXPECT_EQ(built->GetComponent<Journal>()->label, label);
            EXPECT_EQ(built->transform().childCount(), static_cast<size_t>(round));
        }
        shared.reset();
        world.Destroy(first);
        world.Destroy(copy);
        Frame();
    }
}

}  // namespace
}  // namespace eng
