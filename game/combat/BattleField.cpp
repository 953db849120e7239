/*
 * Builds the level's state machine and ties the battle to objects of the loaded scene. Init only
 * creates the machine; the camera and indicator handles stay empty until InitCamera finds their
 * objects, so SetMainCharacter and setScreenLevel test a handle before using it. InitCamera has to
 * run again after a scene change, because it looks everything up in the current world.
 */
#include "game/combat/BattleField.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/world/Camera.h"
#include "game/combat/UnlimitedScrollSceneManager.h"
#include "game/combat/fsm/FSMStateLevelIdle.h"
#include "game/combat/fsm/FSMStateLevelInit.h"
#include "game/combat/fsm/FSMStateLevelPrepare.h"
#include "game/combat/fsm/FSMStateLevelResult.h"
#include "game/combat/fsm/FSMStateLevelWave.h"
#include "game/combat/fsm/LevelFSMStateID.h"

void BattleField::InitCombatFSM() {
    // Each state is constructed with a reference to the machine, so the machine must exist first.
    // Prepare is entered last, once every state it could hand over to is registered.
    fsm_ = std::make_unique<FSMSystem<BattleField>>(this);
    fsm_->AddState(LevelFSMStateID::FSMStateLevelPrepare, std::make_unique<FSMStateLevelPrepare>(*fsm_));
    fsm_->AddState(LevelFSMStateID::FSMStateLevelInit, std::make_unique<FSMStateLevelInit>(*fsm_));
    fsm_->AddState(LevelFSMStateID::FSMStateLevelWave, std::make_unique<FSMStateLevelWave>(*fsm_));
    fsm_->AddState(LevelFSMStateID::FSMStateLevelResult, std::make_unique<FSMStateLevelResult>(*fsm_));
    fsm_->AddState(LevelFSMStateID::FSMStateLevelIdle, std::make_unique<FSMStateLevelIdle>(*fsm_));
    fsm_->ChangeState(LevelFSMStateID::FSMStateLevelPrepare);
}

void BattleField::InitCamera() {
    eng::World& world = eng::Engine::Get().world();
    eng::GameObject* fix = world.Find("FixTrans");
    if (!fix) return;
    eng::Camera* camera = fix->GetComponentInChildren<eng::Camera>();
    cvCamera_ = camera;
    // Slot i holds the child numbered i + 1, so slot 0 is "Canvas/Level1". A missing child leaves
    // an empty slot, which setScreenLevel skips.
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* indicator = fix->Find("Canvas/Level" + std::to_string(i + 1));
        levels_[static_cast<size_t>(i)] = indicator ? indicator->GetComponent<eng::Image>() : nullptr;
        if (indicator) indicator->SetActive(false);
    }
    if (camera) camera->gameObject().SetTag("MainCamera");

    UnlimitedScrollSceneManager& scroll = UnlimitedScrollSceneManager::Instance();
    eng::GameObject* environ = world.FindWithTag("Environ");
    scroll.BackGoundTemplate = environ;
    if (environ) environ->SetActive(false);
    // The two components serve different axes: a size of {20, 5} sets SizeX to 20 and puts the
    // scroll object at z = -5.
    const eng::Vec2 size = scroll.GetSceneAnchorSizeX();
    scroll.SizeX(size.x);
    scroll.transform().SetPosition({0, 0, -size.y});
}

void BattleField::setScreenLevel(int32_t lv) {
    for (int i = 0; i < 3; ++i)
        if (eng::Image* image = levels_[static_cast<size_t>(i)].get()) image->gameObject().SetActive(lv == i + 1);
}

void BattleField::SetMainCharacter(eng::GameObject* hero) {
    UnlimitedScrollSceneManager::Instance().MainCharacter(hero);
    eng::Camera* camera = cvCamera_.get();
    if (!camera) return;
    camera->SetFollow(hero);
    // A new scene's camera starts where the scene put it: it joins a hero far down the road at once
    // rather than sweeping there.
    if (hero) {
        // Only x jumps; y and z stay as the scene set them. A hero at x = 120 with a follow offset
        // of 3 puts the camera at 123.
        eng::Vec3 at = camera->transform().position();
        at.x = hero->transform().position().x + camera->followOffset.x;
        camera->transform().SetPosition(at);
    }
}

void BattleField::Dispose() {
    cvCamera_.reset();
    if (UnlimitedScrollSceneManager* scroll = UnlimitedScrollSceneManager::Existing()) scroll->Dispose();
    if (fsm_) fsm_->Dispose();
}
