/*
 * Owns the trees of objects and takes their components from template to destruction. A template is
 * digested into a Blueprint, built with waking held back by building_, and then woken from the
 * root down. Components also sit in numbered slots with one bit per slot for who runs, who updates
 * and who updates late, and the frame phases go by those bits. Destroy only marks and queues;
 * FlushDestroyed does the real work at the end of the frame. Callbacks may change the tree at
 * nearly every step, hence the loops by index, the handles and the flags set before each call.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <any>
#include <bit>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Guard.h"

namespace eng {
namespace {

// A missing key gives the default, while a present key of the wrong shape throws with the entry's
// place in the template. The two readers below follow the same rule.
Vec3 ReadVec3(const nlohmann::json& j, const char* key, Vec3 def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
        throw std::runtime_error(where + ": transform." + key + " must be an array of three numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

Vec2 ReadVec2(const nlohmann::json& j, const char* key, Vec2 def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw std::runtime_error(where + ": rect." + key + " must be an array of two numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::string ReadString(const nlohmann::json& j, const char* key, const std::string& def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_string()) throw std::runtime_error(where + ": \"" + key + "\" must be a string");
    return it->get<std::string>();
}

void SetBit(std::vector<uint64_t>& bits, size_t slot, bool on) {
    // Slot 70 is bit 6 of word 1. The word must exist already; OnComponentAdded sees to that.
    const uint64_t mask = uint64_t{1} << (slot % 64);
    if (on)
        bits[slot / 64] |= mask;
    else
        bits[slot / 64] &= ~mask;
}

size_t CountObjects(const GameObject& go) {
    size_t n = 1;
    for (size_t i = 0; i < go.transform().childCount(); ++i) n += CountObjects(go.transform().GetChild(i)->gameObject());
    return n;
}

}  // namespace

World::World(const ComponentRegistry& registry) : registry_(registry) {}

// Clearing here, while the members still exist, lets OnDestroy callbacks go on using the world.
World::~World() { Clear(); }

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* go = owned.get();
    ++objectCount_;
    TreeChanged();
    if (parent) {
        go->transform_.parent_ = parent;
        // A new object has activeSelf_ untouched, so its state in the hierarchy is simply taken
        // from the parent.
        go->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
        parent->children_.push_back(std::move(owned));
        parent->PathsChanged();
    } else {
        AttachRoot(std::move(owned), activeScene_);
    }
    return go;
}

// The whole subtree is marked at once, so tag searches pass over it, but it stays in the tree
// until FlushDestroyed. The run bits are left as they are, so its components may still be updated
// in this frame.
void World::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    auto mark = [](auto& self, GameObject& go) -> void {
        go.destroyed_ = true;
        for (auto& child : go.transform_.children_) self(self, *child);
    };
    mark(mark, *object);
    TreeChanged();
    // The queue holds handles, so an object that dies earlier with its parent is skipped when its
    // turn comes.
    pendingObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    component->destroyed_ = true;
    // Clears the run bit, so no later phase of this frame calls the component; OnDisable and
    // OnDestroy wait for FlushDestroyed.
    Refresh(*component);
    component->owner_->ForgetLookups();
    TreeChanged();
    pendingComponents_.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Only the scene number of a root counts, so keeping a child keeps the whole tree it belongs
    // to.
    Transform* root = &object->transform_;
    while (root->parent_) root = root->parent_;
    root->owner_.scene_ = kPersistentScene;
}

int World::SceneOf(const GameObject& go) const {
    const Transform* t = &go.transform_;
    while (t->parent_) t = t->parent_;
    return t->owner_.scene_;
}

// Without shared ownership nothing may point into the template afterwards: the plan is read anew
// on each call, and the objects get no source_ to be copied from.
GameObject* World::Instantiate(const nlohmann::json& objectTemplate, Transform* parent) {
    return Construct(nullptr, objectTemplate, parent);
}

GameObject* World::Instantiate(std::shared_ptr<const nlohmann::json> objectTemplate, Transform* parent) {
    if (!objectTemplate) throw std::runtime_error("template: there is no template");
    return Construct(objectTemplate, *objectTemplate, parent);
}

// The copy is made from the template entry the original came from, not from its present state. An
// object without such an entry gives nullptr.
GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
    if (!original.source_) return nullptr;
    return Instantiate(original.source_, parent);
}

// A template entry already checked and converted, so that repeated builds skip the parsing. Its
// raw pointers lead into the JSON, so a plan may be used only while that document is alive.
struct World::Blueprint {
    const nlohmann::json* entry = nullptr;
    std::string where;  // the entry's place in the template, for messages
    std::string name;
    std::optional<std::string> tag;
    // Empty when the template is silent, in which case Build leaves the object's own default
    // alone.
    std::optional<bool> active;
    bool hasTransform = false;
    Vec3 position, rotation, scale = Vec3::One();
    std::optional<RectData> rect;
    struct Part {
        std::string type;
        const nlohmann::json* props = nullptr;
        // Mutable because the plan is shared as const while its builds pass this slot to LoadKept.
        mutable std::any kept;  // what the component chose to keep of its properties (LoadKept)
    };
    std::vector<Part> components;
    std::vector<Blueprint> children;
};

// Reads the whole tree before any object exists, so a badly shaped template fails without leaving
// a trace. Unknown component types and faulty properties only show in Build. Messages carry a path
// such as template/Body/Arm.
void World::Digest(const nlohmann::json& t, std::string where, Blueprint& out) {
    if (!t.is_object()) throw std::runtime_error(where + ": an object template must be a JSON object");
    out.entry = &t;
    out.where = where;
    out.name = ReadString(t, "name", "GameObject", where);
    if (t.contains("tag")) out.tag = ReadString(t, "tag", "", where);
    if (auto it = t.find("active"); it != t.end()) {
        if (!it->is_boolean()) throw std::runtime_error(where + ": \"active\" must be true or false");
        out.active = it->get<bool>();
    }
    if (auto it = t.find("transform"); it != t.end()) {
        if (!it->is_object()) throw std::runtime_error(where + ": \"transform\" must be an object");
        out.hasTransform = true;
        out.position = ReadVec3(*it, "position", {}, where);
        out.rotation = ReadVec3(*it, "rotation", {}, where);
        out.scale = ReadVec3(*it, "scale", Vec3::One(), where);
        if (auto r = it->find("rect"); r != it->end()) {
            if (!r->is_object()) throw std::runtime_error(where + ": transform.rect must be an object");
            // The rectangle starts with its defaults, and each read below passes the present value
            // as the fallback.
            RectData& rect = out.rect.emplace();
            rect.anchorMin = ReadVec2(*r, "anchorMin", rect.anchorMin, where);
            rect.anchorMax = ReadVec2(*r, "anchorMax", rect.anchorMax, where);
            rect.anchoredPosition = ReadVec2(*r, "anchoredPosition", rect.anchoredPosition, where);
            rect.sizeDelta = ReadVec2(*r, "sizeDelta", rect.sizeDelta, where);
            rect.pivot = ReadVec2(*r, "pivot", rect.pivot, where);
        }
    }
    if (auto it = t.find("components"); it != t.end()) {
        if (!it->is_array()) throw std::runtime_error(where + ": \"components\" must be an array");
        for (const auto& props : *it) {
            // An entry that is no object gets an empty type and so fails with the same message as
            // one without a type.
            std::string type = props.is_object() ? ReadString(props, "type", "", where) : "";
            if (type.empty()) throw std::runtime_error(where + ": a component needs a \"type\"");
            out.components.push_back({std::move(type), &props, {}});
        }
    }
    if (auto it = t.find("children"); it != t.end()) {
        if (!it->is_array()) throw std::runtime_error(where + ": \"children\" must be an array");
        // Sized before the loop, so the list does not move while a child is being filled in.
        out.children.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& child = (*it)[i];
            const std::string name = child.is_object() ? ReadString(child, "name", "GameObject", where) : "GameObject";
            Digest(child, where + "/" + name, out.children[i]);
        }
    }
}

// Plans are found by the address of the template, and only a weak reference to it is kept, so the
// cache does not hold templates in memory.
std::shared_ptr<const World::Blueprint> World::PlanOf(const std::shared_ptr<const nlohmann::json>& source) {
    auto it = plans_.find(source.get());
    // A template that is gone may have left its address to a new one: its plan is read again.
    if (it != plans_.end() && !it->second.owner.expired()) return it->second.plan;
    auto plan = std::make_shared<Blueprint>();
    // If this throws, the cache has not been touched yet.
    Digest(*source, "template", *plan);
    // Dead plans are swept only after the table has grown well past the last count of survivors:
    // first at 64 entries, and if 50 survive, next at 164. This keeps the cost per new plan low.
    if (plans_.size() >= 2 * plansKept_ + 64) {
        std::erase_if(plans_, [](const auto& kept) { return kept.second.owner.expired(); });
        plansKept_ = plans_.size();
    }
    plans_[source.get()] = {source, plan};
    return plan;
}

GameObject* World::Construct(const std::shared_ptr<const nlohmann::json>& source, const nlohmann::json& t,
                             Transform* parent) {
    std::shared_ptr<const Blueprint> plan;
    if (source) {
        plan = PlanOf(source);
    } else {
        auto read = std::make_shared<Blueprint>();
        Digest(t, "template", *read);
        plan = std::move(read);
    }
    // While this is above zero, added components and changes of activity only set flags. Awake
    // thus first runs when the whole tree stands and can find its siblings and children.
    ++building_;
    GameObject* root = nullptr;
    try {
        root = Build(source, *plan, parent);
    } catch (...) {
        // The count must come down on failure too, or later components would not be woken when
        // they are added.
        --building_;
        throw;
    }
    --building_;
    if (building_ == 0) WakeTree(*root);
    return root;
}

GameObject* World::Build(const std::shared_ptr<const nlohmann::json>& source, const Blueprint& plan, Transform* parent) {
    GameObject* go = CreateObject(plan.name, parent);
    // Points into the shared template: every object of the tree keeps its own entry without a copy.
    if (source) go->source_ = std::shared_ptr<const nlohmann::json>(source, plan.entry);
    try {
        if (plan.tag) go->tag_ = *plan.tag;
        if (plan.active) go->SetActive(*plan.active);
        if (plan.hasTransform) {
            Transform& tr = go->transform_;
            tr.localPosition_ = plan.position;
            // On a new object this does not take its early return, since no angles were written
            // before. Position and scale can go straight into the fields because the world matrix
            // is only made when read.
            tr.SetLocalEulerAngles(plan.rotation);
            tr.localScale_ = plan.scale;
            if (plan.rect) tr.EnsureRect() = *plan.rect;
        }
        for (const Blueprint::Part& part : plan.components) {
            auto c = registry_.Create(part.type);
            // Reported with the entry's place, as the type name alone would not tell which object
            // of the template is meant.
            if (!c) throw std::runtime_error(plan.where + ": unknown component type '" + part.type + "'");
            try {
                if (source)
                    c->LoadKept(std::shared_ptr<const nlohmann::json>(source, part.props), part.kept);
                else
                    c->Load(*part.props);
            } catch (const std::exception& e) {
                throw std::runtime_error(plan.where + ": component " + part.type + ": " + e.what());
            }
            // Added only after loading, so the slot bits take the flags as loaded and a component
            // that fails to load never gets a slot.
            go->AddComponent(std::move(c));
        }
        // A child that fails removes itself and throws on; each level above then does the same, up
        // to the root.
        for (const Blueprint& child : plan.children) Build(source, child, &go->transform_);
    } catch (...) {
        // Nothing of a failed template stays behind; none of it has woken yet.
        DestroyNow(*go);
        throw;
    }
    return go;
}

// Parents wake before their children, and a component gets OnEnable right after its own Awake,
// before the next one wakes. The sizes are read again each time because Awake may add components
// or children.
void World::WakeTree(GameObject& go) {
    if (!go.activeInHierarchy_) return;
    for (size_t i = 0; i < go.components_.size(); ++i) Wake(*go.components_[i]);
    for (size_t i = 0; i < go.transform_.children_.size(); ++i) WakeTree(*go.transform_.children_[i]);
}

int World::BeginScene() {
    // Roots created from now on belong to this scene; those of earlier scenes stay until
    // UnloadScene.
    activeScene_ = nextScene_++;
    return activeScene_;
}

void World::UnloadScene(int scene) {
    if (scene == kPersistentScene) return;
    // Gathered first because destroying changes roots_, and held as handles because one root's
    // callbacks may destroy another.
    std::vector<Handle<GameObject>> doomed;
    for (auto& root : roots_)
        if (root->scene_ == scene) doomed.emplace_back(root.get());
    for (auto& h : doomed)
        if (h) DestroyNow(*h);
}

GameObject* World::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& root : roots_) {
        // Several roots may share a name; the search goes on to the next when the rest of the path
        // is missing under this one.
        if (root->name_ != first) continue;
        if (GameObject* hit = rest.empty() ? root.get() : root->Find(rest)) return hit;
    }
    return nullptr;
}

// Depth first, in sibling order, passing over inactive objects and those marked as destroyed.
GameObject* World::FindWithTag(std::string_view tag) const {
    auto search = [&](auto& self, GameObject& go) -> GameObject* {
        if (go.activeInHierarchy_ && !go.destroyed_ && go.tag_ == tag) return &go;
        for (auto& child : go.transform_.children_)
            if (auto* hit = self(self, *child)) return hit;
        return nullptr;
    };
    for (auto& root : roots_)
        if (auto* hit = search(search, *root)) return hit;
    return nullptr;
}

void World::OnComponentAdded(Component* c) {
    // The slot is new at the end even if earlier ones are vacant, so components run in the order
    // they were added.
    c->slot_ = components_.size();
    components_.push_back(c);
    // Slots 0, 64, 128 and so on open a new word in each of the three bit lists.
    if (c->slot_ % 64 == 0) {
        runBits_.push_back(0);
        updateBits_.push_back(0);
        lateUpdateBits_.push_back(0);
    }
    SetBit(runBits_, c->slot_, false);
    SetBit(updateBits_, c->slot_, c->updates_);
    SetBit(lateUpdateBits_, c->slot_, c->lateUpdates_);
    TreeChanged();
    // During a build WakeTree does this later for the whole tree.
    if (building_ == 0 && c->owner_->activeInHierarchy_) Wake(*c);
}

void World::Wake(Component& c) {
    if (c.destroyed_) return;
    GameObject& go = *c.owner_;
    if (!c.awoken_) {
        // Set before the call, so an Awake that leads back here does not run twice.
        c.awoken_ = true;
        Guarded("Awake", [&] { c.Awake(); });
    }
    // Read after Awake, which may have disabled the component, switched its object off or
    // destroyed it.
    if (c.enabled_ && !c.enableCalled_ && go.activeInHierarchy_ && !c.destroyed_) {
        c.enableCalled_ = true;
        Refresh(c);
        Guarded("OnEnable", [&] { c.OnEnable(); });
        // Switching off and on again before the first Start queues it twice; StartPending skips
        // the second entry.
        if (!c.started_) pendingStart_.emplace_back(&c);
    }
}

void World::Disable(Component& c) {
    // Keeps the calls in pairs: no OnDisable without an OnEnable before it, and none twice.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    Refresh(c);
    Guarded("OnDisable", [&] { c.OnDisable(); });
}

void World::RefreshActive(GameObject& go, bool parentActive) {
    bool now = parentActive && go.activeSelf_;
    // The children depend on this object only through this value, so when it stays the same the
    // walk can end here.
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    TreeChanged();
    // During a build only the flags change; WakeTree makes the calls afterwards.
    if (building_ == 0) {
        for (size_t i = 0; i < go.components_.size(); ++i) {
            if (now)
                Wake(*go.components_[i]);
            else
                Disable(*go.components_[i]);
        }
    }
    for (size_t i = 0; i < go.transform_.children_.size(); ++i) RefreshActive(*go.transform_.children_[i], now);
}

void World::StartPending() {
    if (pendingStart_.empty()) return;
    // Taken over whole, so components enabled by a Start below land in the fresh list and wait for
    // the next call.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& h : batch) {
        Component* c = h.get();
        // A component disabled before its Start is dropped from the list here; Wake queues it
        // again when it is enabled.
        if (!c || c->started_ || !c->enableCalled_ || c->destroyed_) continue;
        c->started_ = true;
        Refresh(*c);
        Guarded("Start", [&] { c->Start(); });
    }
}

// Calls fn for each component whose bits are set in both runBits_ and takesPart, in slot order.
// Whole empty words are passed with one test.
template <class Fn>
void World::RunPhase(std::vector<uint64_t>& takesPart, bool Component::*flag, Fn&& fn, const char* name) {
    // Components added during the phase wait for the next frame: they have not started, so their run
    // bits stay clear until then. The words are read again after every call, so one enabled or
    // disabled by an earlier component in the same frame is run or skipped.
    const size_t words = runBits_.size();
    for (size_t w = 0; w < words; ++w) {
        uint64_t ahead = ~uint64_t{0};
        while (const uint64_t due = runBits_[w] & takesPart[w] & ahead) {
            const size_t bit = static_cast<size_t>(std::countr_zero(due));
            // After bit 5 only bits 6 and up remain, so nobody runs twice even though the word is
            // read again. After bit 63 the mask is 0 and the word is done.
            ahead = ~uint64_t{1} << bit;  // the bits above this one
            const size_t slot = w * 64 + bit;
            Component* c = components_[slot];
            try {
                fn(*c);
            } catch (const std::exception& e) {
                log::Error(std::string(name) + " of " + c->owner_->name_ + ": " + e.what());
            }
            // The slot is compared first because the call may have destroyed the component, after
            // which c must not be read. One that has dropped its flag is left out from now on.
            if (components_[slot] == c && !(c->*flag)) SetBit(takesPart, slot, false);
        }
    }
}

void World::UpdateComponents() {
    RunPhase(updateBits_, &Component::updates_, [](Component& c) { c.Update(); }, "Update");
}

void World::LateUpdateComponents() {
    RunPhase(lateUpdateBits_, &Component::lateUpdates_, [](Component& c) { c.LateUpdate(); }, "LateUpdate");
}

// Reaches disabled components too, as long as they have been awake; vacant slots are skipped.
void World::BroadcastPause(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->awoken_)
            Guarded("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void World::BroadcastQuit() {
    for (size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]; c && c->awoken_) Guarded("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

void World::FlushDestroyed() {
    LayoutChanged();  // the frame ends here
    // Repeats because OnDisable and OnDestroy may queue further destruction, which is then done in
    // the same frame.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& h : components)
            if (h) DestroyComponentNow(*h);
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& h : objects)
            if (h) DestroyNow(*h);
    }
    // Closes the gaps once more than a quarter of the slots are vacant: 25 of 100 stay, 26 do not.
    // The others keep their order but change slots, so this must not happen while RunPhase is
    // going through them.
    if (vacant_ * 4 > components_.size()) {
        std::erase(components_, nullptr);
        const size_t words = (components_.size() + 63) / 64;
        for (auto* bits : {&runBits_, &updateBits_, &lateUpdateBits_}) bits->assign(words, 0);
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            c.slot_ = i;
            // The bits were indexed by the old slots, so all three lists are filled again from the
            // components' own flags.
            Refresh(c);
            SetBit(updateBits_, i, c.updates_);
            SetBit(lateUpdateBits_, i, c.lateUpdates_);
        }
        vacant_ = 0;
    }
}

// A component not yet in the list takes its flag along when it is added.
void World::UpdatesChanged(const Component& c) {
    if (c.slot_ < components_.size() && components_[c.slot_] == &c) SetBit(updateBits_, c.slot_, c.updates_);
}

// The single rule for the run bit. Whoever changes one of these three flags must call this, or the
// phases go by a stale bit.
void World::Refresh(const Component& c) { SetBit(runBits_, c.slot_, c.started_ && c.enableCalled_ && !c.destroyed_); }

void World::Unslot(Component& c) {
    // Leaves a gap instead of closing up, so the other components keep their slots during a
    // running phase. Clearing the run bit is enough, since RunPhase needs both bits.
    components_[c.slot_] = nullptr;
    SetBit(runBits_, c.slot_, false);
    ++vacant_;
}

void World::DestroyComponentNow(Component& c) {
    Disable(c);
    if (c.awoken_) Guarded("OnDestroy", [&] { c.OnDestroy(); });
    Unslot(c);
    // Taken before the erase below, which frees the component and leaves c dangling.
    GameObject& owner = *c.owner_;
    std::erase_if(owner.components_, [&](const auto& p) { return p.get() == &c; });
    owner.ForgetLookups();
    TreeChanged();
}

// Goes over the tree in separate passes: everything is disabled, then OnDestroy is called, and
// only then is anything freed. Callbacks can thus still reach the other objects of the tree.
void World::DestroyNow(GameObject& go) {
    Handle<GameObject> alive(&go);
    auto disable = [&](auto& self, GameObject& g) -> void {
        // Marked first, so a Destroy of the same object from one of the callbacks does nothing.
        g.destroyed_ = true;
        for (size_t i = 0; i < g.components_.size(); ++i) Disable(*g.components_[i]);
        for (size_t i = 0; i < g.transform_.children_.size(); ++i) self(self, *g.transform_.children_[i]);
    };
    disable(disable, go);
    auto destroy = [&](auto& self, GameObject& g) -> void {
        for (size_t i = 0; i < g.components_.size(); ++i) {
            Component& c = *g.components_[i];
            if (c.awoken_) Guarded("OnDestroy", [&] { c.OnDestroy(); });
        }
        for (size_t i = 0; i < g.transform_.children_.size(); ++i) self(self, *g.transform_.children_[i]);
    };
    destroy(destroy, go);
    // A callback may have destroyed this very object through a nested call, which then has done
    // the rest.
    if (!alive) return;
    auto unslot = [&](auto& self, GameObject& g) -> void {
        for (auto& c : g.components_) Unslot(*c);
        for (auto& child : g.transform_.children_) self(self, *child);
    };
    unslot(unslot, go);
    objectCount_ -= CountObjects(go);
    // Detach hands over ownership, and the tree is freed when this pointer goes out of scope.
    auto owned = Detach(go);
}

// Takes the object out of its parent's list, or out of the roots, and gives it to the caller, who
// must store it or let it die. The order of the remaining siblings is kept.
std::unique_ptr<GameObject> World::Detach(GameObject& go) {
    auto& list = go.transform_.parent_ ? go.transform_.parent_->children_ : roots_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != &go) continue;
        auto owned = std::move(*it);
        list.erase(it);
        // Must come before parent_ is cleared, as the old ancestors are reached through it.
        if (Transform* parent = go.transform_.parent_) parent->PathsChanged();
        go.transform_.parent_ = nullptr;
        TreeChanged();
        if (go.watched_) ++lineageVersion_;
        return owned;
    }
    throw std::logic_error("object '" + go.name_ + "' is not where its parent says");
}

// Does not touch the active state; SetParent refreshes it afterwards.
void World::AttachRoot(std::unique_ptr<GameObject> go, int scene) {
    go->scene_ = scene;
    go->transform_.parent_ = nullptr;
    roots_.push_back(std::move(go));
    TreeChanged();
}

void World::Clear() {
    while (!roots_.empty()) DestroyNow(*roots_.back());
    // Components queued on their own, and whatever the callbacks queued meanwhile, are settled
    // here, and the vacated slots are dropped.
    FlushDestroyed();
    pendingStart_.clear();
}

}  // namespace eng
