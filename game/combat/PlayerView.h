#pragma once

#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/ComponentBase.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

// The hero on screen: a pooled view object carrying the hero's model and its animation controller.
class PlayerView : public ComponentBase {
public:
    static constexpr const char* kTypeName = "PlayerView";

    std::map<std::string, std::string> fxList;
    std::string curClipName;

    // Places the view, has the camera follow it and puts the model resName under it.
    void InitView(const std::string& resName, eng::Vec3 pos, int direction);
    void DoPlay(const std::string& clip, bool looping, float crossfade);
    // Freezes the model for d seconds (the hit pause).
    void DoAnimatorPause(float d);
    // Attack clips play at this rate, so that a faster hero's blows stay whole.
    void SetAttackPlaybackSpeed(float speed);
    void OnUpdate();
    void Dispose();

    eng::Animator* animator() const { return _animator.get(); }
    eng::GameObject* model() const { return _root.get(); }

private:
    eng::Handle<eng::Animator> _animator;
    eng::Handle<eng::GameObject> _root;
    float _deltaTimePause = 0;
    float _attackSpeed = 1;
};
