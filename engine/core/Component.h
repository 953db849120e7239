#pragma once

#include <any>
#include <cstddef>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;

// A behaviour attached to a scene object. The engine calls the hooks in this order:
//
//   Load(props)   once, only for components made from a template, before any other hook;
//   Awake()       once, when the component is added to an object that is active in the hierarchy,
//                 or when its object first becomes active; a whole template is loaded before any of
//                 its components wakes, parents before children, components in their order;
//   OnEnable()    right after Awake, and again each time the component or its object is re-enabled;
//   Start()       once, at the start of the first frame after it was enabled, before its first Update;
//   Update()      every frame while it is enabled and its object is active in the hierarchy;
//   LateUpdate()  every frame after every Update, the scheduler and the tweens have run;
//   OnDisable()   when it or its object is disabled, and before OnDestroy;
//   OnDestroy()   at the end of the frame in which it or its object was destroyed (only if it woke).
//
// OnApplicationPause and OnApplicationQuit reach every component whose object exists.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Load(const nlohmann::json& props);
    // Load for a component made from a shared template (a loaded template or a scene file), which
    // lives as long as the objects built from it: a component may keep parts of it without a copy.
    virtual void LoadShared(const std::shared_ptr<const nlohmann::json>& props) { Load(*props); }
    // LoadShared for a template entry that is built again and again (pages, list cells, pooled
    // copies). kept lives with the entry in the template's plan: a class may keep there what it read
    // from props on the first build, so that later builds copy it instead of reading the JSON.
    virtual void LoadKept(const std::shared_ptr<const nlohmann::json>& props, std::any& /*kept*/) { LoadShared(props); }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class without an Update (or LateUpdate) of its own runs this one once, and the world then
    // leaves it out of that phase: most components have nothing to do every frame.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    // For LoadKept: what read() gives, read on the first build of the entry and kept in its slot.
    template <class Values, class Read>
    static const Values& Kept(std::any& kept, Read&& read) {
        if (const Values* values = std::any_cast<Values>(&kept)) return *values;
        return kept.emplace<Values>(read());
    }

    // Takes a component whose class has an Update out of that phase until it calls this again
    // with true: one that waits for something to happen costs the frames in between nothing.
    // Update itself may call it; rejoining from another component's Update runs this one in the
    // same frame when it comes later in creation order.
    void TakeUpdates(bool on);

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;     // destruction requested
    bool updates_ = true;        // as far as the world knows, its class has an Update of its own
    bool lateUpdates_ = true;    // and a LateUpdate
    size_t slot_ = 0;            // index in the world's component list
};

}  // namespace eng
