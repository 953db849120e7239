#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/world/AnimatorStateInfo.h"
#include "game/config/MonsterResInfo.h"
#include "game/core/ComponentBase.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

// A wall on screen: a pooled view object carrying the wall's model and, for walls that do not break
// by themselves, the crack overlay and the death effect. The "Hurt" clip is scrubbed, not played:
// its position follows the share of hit points lost.
class EnemyView : public ComponentBase {
public:
    static constexpr const char* kTypeName = "EnemyView";

    void InitView(const MonsterResInfo& info);
    void DoPlay(const std::string& clip, bool looping, float crossfade, float percent);
    void OnUpdate() {}
    void StopAll() {}
    void Dispose();

    eng::Animator* animator() const { return _animator.get(); }
    eng::GameObject* model() const { return _root.get(); }
    eng::GameObject* fxBreak() const { return _fxBreak.get(); }
    eng::GameObject* fxDie() const { return _fxDie.get(); }
    // The normalised position of the "Hurt" clip last set.
    float percent() const { return _percent; }

private:
    eng::GameObject* SpawnUnder(const std::string& key);
    void PlayDeath();

    eng::Handle<eng::Animator> _animator;
    eng::Handle<eng::GameObject> _root;
    eng::Handle<eng::GameObject> _fxBreak;
    eng::Handle<eng::GameObject> _fxDie;
    MonsterResInfo _info;
    eng::AnimatorStateInfo _stateInfo;
    float _percent = 0;
    float _stateInfoTotal = 0.001f;
    std::string _curClipName;
};
