#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "game/combat/fsm/FSMSystem.h"

namespace eng {
class Camera;
class GameObject;
class Image;
}  // namespace eng

// The level flow of a battle and the scene objects combat needs: the camera that follows the hero
// and the three speed-stage indicators. Its machine goes from loading the chapter's scene through
// creating the hero to waiting idle, and runs the wave checks once the battle starts.
class BattleField {
public:
    BattleField() = default;
    BattleField(const BattleField&) = delete;
    BattleField& operator=(const BattleField&) = delete;

    FSMSystem<BattleField>* fsm() const { return fsm_.get(); }
    eng::Camera* cvCamera() const { return cvCamera_.get(); }
    eng::Image* level(int i) const { return levels_[static_cast<size_t>(i)].get(); }

    void Init() { InitCombatFSM(); }
    void InitCombatFSM();
    // Binds the loaded scene: camera, indicators and the endless background. Without "FixTrans"
    // nothing is bound.
    void InitCamera();
    // Shows indicator lv (1..3) alone; 0 hides all three.
    void setScreenLevel(int32_t lv);
    void SetMainCharacter(eng::GameObject* hero);
    bool ChangeState(int32_t levelFSMStateID, bool force) { return fsm_ && fsm_->ChangeState(levelFSMStateID, force, 0); }
    void OnUpdate() {
        if (fsm_) fsm_->OnUpdate();
    }
    void Dispose();

private:
    std::unique_ptr<FSMSystem<BattleField>> fsm_;
    eng::Handle<eng::Camera> cvCamera_;
    std::array<eng::Handle<eng::Image>, 3> levels_;
};
