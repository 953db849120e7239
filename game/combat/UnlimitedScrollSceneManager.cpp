/*
 * Lays a row of ground tiles and recycles them as the character moves along x. Start builds the
 * row and sets the first anchor; Update then measures the character's distance from that anchor,
 * moves one end tile to the other end when he is more than half a tile away, and sets a new
 * anchor. _sceneNodeslist stays ordered from left to right, which the recycling relies on. Tile
 * indexes count from _recordedStartPos, the centre of tile 0, which stays fixed while tiles move.
 */
#include "game/combat/UnlimitedScrollSceneManager.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace {

constexpr std::string_view kAnchorName = "_anchor_mid";
constexpr eng::Vec2 kDefaultAnchorSize{90, 10};

// The first active object of the name at any depth, as a scene-wide lookup by name finds it.
eng::GameObject* FindActive(eng::GameObject& from, std::string_view name) {
    // An inactive object hides its whole subtree from the search, even children that are
    // themselves switched on.
    if (!from.activeInHierarchy() || from.destroyed()) return nullptr;
    if (from.name() == name) return &from;
    const eng::Transform& t = from.transform();
    for (size_t i = 0; i < t.childCount(); ++i)
        if (eng::GameObject* found = FindActive(t.GetChild(i)->gameObject(), name)) return found;
    return nullptr;
}

eng::GameObject* FindActive(const eng::World& world, std::string_view name) {
    for (const auto& root : world.roots())
        if (eng::GameObject* found = FindActive(*root, name)) return found;
    return nullptr;
}

}  // namespace

eng::Vec2 UnlimitedScrollSceneManager::GetSceneAnchorSizeX() const {
    eng::GameObject* anchor = FindActive(gameObject().world(), kAnchorName);
    if (!anchor) return kDefaultAnchorSize;
    const eng::Transform& t = anchor->transform();
    if (t.childCount() < 2) {
        eng::log::Warning(std::string(kAnchorName) + " needs two children to measure the scene, it has " +
                          std::to_string(t.childCount()) + "; the scene is taken as 90 wide and 10 deep");
        return kDefaultAnchorSize;
    }
    // The absolute value makes the order of the two children irrelevant: -45 and 45 give 90 either
    // way round.
    float width = std::fabs(t.GetChild(0)->localPosition().x - t.GetChild(1)->localPosition().x);
    return {width, t.position().z};
}

void UnlimitedScrollSceneManager::Start() {
    // The tiles must exist before TeleportFix below can shift them; they are laid even when there
    // is no character.
    GenerateBase(_startCount, _sizeX);
    eng::GameObject* character = _mainCharacter.get();
    if (!character) return;
    SetMainCharacter(character, character->transform().position());
    if (StartUnderCharacter) TeleportFix(character);
}

void UnlimitedScrollSceneManager::Update() {
    eng::GameObject* character = _mainCharacter.get();
    if (!character) return;
    eng::Vec3 pos = character->transform().position();
    _currentIndex = CheckPosIndex(pos);
    float delta = pos.x - _lastCharacterPos.x;
    // A jump of two tiles or more is for TeleportFix to mend.
    if (std::fabs(delta) >= 2 * _sizeX) return;
    // With three tiles of width 10 centred on -10, 0 and 10 and the anchor at 0, a hero at 5.1
    // sends the tile at -10 to 20, and the anchor becomes 10. At exactly 5 nothing moves yet.
    if (delta > 0.5f * _sizeX) {
        AddRightNode();
        FixAnchor(character);
    } else if (delta < -0.5f * _sizeX) {
        AddLeftNode();
        FixAnchor(character);
    }
}

// Unlike the plain MainCharacter setter, this also renews the anchor, so the next Update does not
// measure from an old place. A null character just stops the following.
void UnlimitedScrollSceneManager::SetMainCharacter(eng::GameObject* character, eng::Vec3 worldPos) {
    _mainCharacter = character;
    if (!character) return;
    character->transform().SetPosition(worldPos);
    FixAnchor(character);
}

void UnlimitedScrollSceneManager::FixAnchor(eng::GameObject* character) {
    // An odd row has a tile at its middle and an even row has a gap there, so the anchor is taken
    // from whichever keeps the row balanced around the character.
    if (CentreMode())
        FixLastPos(character);
    else
        FixLastGap(character);
}

int32_t UnlimitedScrollSceneManager::CheckPosIndex(eng::Vec3 pos) const {
    // The ceiling gives a tile its right edge but not its left: with width 10 and tile 0 centred
    // on -10, x = 5 gives ceil(1.0) = 1 and x = 5.1 gives ceil(1.01) = 2.
    return static_cast<int32_t>(std::ceil((pos.x - _recordedStartPos.x - 0.5f * _sizeX) / _sizeX));
}

eng::Vec3 UnlimitedScrollSceneManager::GetRecentFixedCenterGridPos(int32_t index) const {
    return {_recordedStartPos.x + _sizeX * static_cast<float>(index), 0, 0};
}

eng::Vec3 UnlimitedScrollSceneManager::GetNearestGapGridPos(eng::Vec3 pos) const {
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    auto n = static_cast<int32_t>(std::nearbyint((pos.x - _recordedStartPos.x - 0.5f * _sizeX) / _sizeX));
    // n is the tile to the left of the gap, hence the extra half width. With four tiles of width
    // 10 starting at -15, x = 0 gives n = 1, centre -5 and gap 0.
    return GetRecentFixedCenterGridPos(n) + eng::Vec3{0.5f * _sizeX, 0, 0};
}

void UnlimitedScrollSceneManager::FixLastPos(eng::GameObject* character) {
    if (!character) return;
    _lastCharacterPos = GetRecentFixedCenterGridPos(CheckPosIndex(character->transform().position()));
}

void UnlimitedScrollSceneManager::FixLastGap(eng::GameObject* character) {
    if (!character) return;
    _lastCharacterPos = GetNearestGapGridPos(character->transform().position());
}

namespace {

void Place(UsSceneNode& node, eng::Vec3 local, int32_t index) {
    // The record and the model are moved together, because later moves are computed from
    // GridPostion and not from the model.
    node.GridPostion = local;
    node.Index = index;
    if (eng::GameObject* model = node.SceneModel.get()) model->transform().SetLocalPosition(local);
}

}  // namespace

void UnlimitedScrollSceneManager::AddRightNode() {
    if (_sceneNodeslist.empty()) return;
    // Taken by value, since the erase below destroys the original element. The new place is also
    // worked out before the erase, while the reference to the last tile is still valid.
    UsSceneNode node = _sceneNodeslist.front();
    const UsSceneNode& last = _sceneNodeslist.back();
    Place(node, last.GridPostion + eng::Vec3{_sizeX, 0, 0}, last.Index + 1);
    _sceneNodeslist.erase(_sceneNodeslist.begin());
    _sceneNodeslist.push_back(node);
}

void UnlimitedScrollSceneManager::AddLeftNode() {
    if (_sceneNodeslist.empty()) return;
    UsSceneNode node = _sceneNodeslist.back();
    const UsSceneNode& first = _sceneNodeslist.front();
    Place(node, first.GridPostion - eng::Vec3{_sizeX, 0, 0}, first.Index - 1);
    _sceneNodeslist.pop_back();
    _sceneNodeslist.insert(_sceneNodeslist.begin(), node);
}

void UnlimitedScrollSceneManager::ReachIndex(int32_t index) {
    // All tiles shift by the same amount and keep their spacing: going from index 1 to 11 with
    // width 10 moves each by 100 and turns indexes 0..2 into 10..12. _currentIndex is left for the
    // next Update to set.
    int32_t k = index - _currentIndex;
    for (UsSceneNode& node : _sceneNodeslist)
        Place(node, node.GridPostion + eng::Vec3{static_cast<float>(k) * _sizeX, 0, 0}, node.Index + k);
}

void UnlimitedScrollSceneManager::TeleportFix(eng::GameObject* character) {
    if (!character) return;
    // The anchor is renewed first, even if the row turns out to need no move, so the next Update
    // measures from where the character landed.
    FixLastPos(character);
    int32_t i = CheckPosIndex(character->transform().position());
    // _currentIndex still holds the tile from before the jump, so this has to run before the next
    // Update overwrites it. One tile of difference recycles a single end tile; more shifts the
    // whole row.
    if (_currentIndex == i + 1)
        AddLeftNode();
    else if (i == _currentIndex)
        return;
    else if (i - _currentIndex == 1)
        AddRightNode();
    else
        ReachIndex(i);
}

void UnlimitedScrollSceneManager::GenerateBase(int32_t startCount, float sizeX) {
    if (startCount <= 0) return;
    eng::GameObject* segment = BackGoundTemplate.get();
    if (!segment) {
        eng::log::Warning("UnlimitedScrollSceneManager has no BackGoundTemplate: the scene gets no ground tiles");
        return;
    }
    // Centres the row on the origin: three tiles of width 10 start at -10, four start at -15.
    eng::Vec3 p{static_cast<float>(startCount - 1) * sizeX * -0.5f, 0, 0};
    _recordedStartPos = p;
    eng::World& world = gameObject().world();
    for (int32_t i = 0; i < startCount; ++i) {
        eng::GameObject* copy = world.Instantiate(*segment);
        if (!copy) {
            eng::log::Warning("UnlimitedScrollSceneManager cannot copy " + segment->name() +
                              ": it was not made from a scene or template file");
            // Tiles copied before the failure stay in the row.
            return;
        }
        copy->transform().SetRotation(segment->transform().rotation());
        copy->transform().SetParent(&transform(), true);
        copy->SetActive(true);
        UsSceneNode node{copy, i, p, sizeX};
        Place(node, p, i);
        _sceneNodeslist.push_back(node);
        p.x += sizeX;
    }
}

void UnlimitedScrollSceneManager::Dispose() {
    BackGoundTemplate.reset();
    _sceneNodeslist.clear();
    _mainCharacter.reset();
    SingletonComponent<UnlimitedScrollSceneManager>::Dispose();
}
