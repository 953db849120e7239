#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/combat/UsSceneNode.h"
#include "game/core/SingletonComponent.h"

namespace eng {
class GameObject;
}

// Keeps the ground from running out under a hero who walks right forever: a short row of copies of
// the one background segment, and each time the character passes half a tile beyond the last
// anchor, the tile at the far end moves in front of him. With an odd number of tiles the anchors are
// tile centres, with an even number the gaps between tiles.
//
// The battlefield hands it the template, the tile width and the character before its first frame;
// the row is built once, on that frame.
class UnlimitedScrollSceneManager : public SingletonComponent<UnlimitedScrollSceneManager> {
public:
    static constexpr const char* kTypeName = "UnlimitedScrollSceneManager";

    // The segment every tile copies (the scene's object tagged "Environ").
    eng::Handle<eng::GameObject> BackGoundTemplate;
    // The row is laid around the origin; a row for a hero already down the road (a new chapter's
    // backdrop) moves to him once laid.
    bool StartUnderCharacter = false;

    int32_t StartCount() const { return _startCount; }
    void StartCount(int32_t count) { _startCount = count; }
    float SizeX() const { return _sizeX; }
    void SizeX(float size) { _sizeX = size; }
    eng::GameObject* MainCharacter() const { return _mainCharacter.get(); }
    void MainCharacter(eng::GameObject* character) { _mainCharacter = character; }
    // The tile under the character as of the last frame.
    int32_t CurrentIndex() const { return _currentIndex; }
    const std::vector<UsSceneNode>& SceneNodes() const { return _sceneNodeslist; }
    // Where the character stood at the last fix: a tile centre or a gap.
    eng::Vec3 LastCharacterPos() const { return _lastCharacterPos; }

    // (width, depth) of the scene's segment, from the object "_anchor_mid": the distance between its
    // first two children along x, and its world z. Without it, (90, 10).
    eng::Vec2 GetSceneAnchorSizeX() const;

    void Start() override;
    void Update() override;

    // Puts the character at worldPos and fixes the anchor there.
    void SetMainCharacter(eng::GameObject* character, eng::Vec3 worldPos);
    // The tile whose span holds pos.x; a tile owns its right edge.
    int32_t CheckPosIndex(eng::Vec3 pos) const;
    eng::Vec3 GetRecentFixedCenterGridPos(int32_t index) const;
    // The gap nearest to pos (halves go to the even neighbour).
    eng::Vec3 GetNearestGapGridPos(eng::Vec3 pos) const;
    void FixLastPos(eng::GameObject* character);
    void FixLastGap(eng::GameObject* character);
    // Moves the leftmost tile past the right end, or the rightmost before the left end.
    void AddRightNode();
    void AddLeftNode();
    // Shifts the whole row so that it stands around the tile index.
    void ReachIndex(int32_t index);
    // Re-places the row after the character jumped, which the per-frame check leaves alone.
    void TeleportFix(eng::GameObject* character);
    void GenerateBase(int32_t startCount, float sizeX);
    // Drops the template, the tiles and the character, and ends the service.
    void Dispose() override;

private:
    bool CentreMode() const { return (_startCount & 1) != 0; }
    void FixAnchor(eng::GameObject* character);

    std::vector<UsSceneNode> _sceneNodeslist;
    int32_t _startCount = 3;
    float _sizeX = 10;
    eng::Handle<eng::GameObject> _mainCharacter;
    eng::Vec3 _lastCharacterPos;
    eng::Vec3 _recordedStartPos;
    int32_t _currentIndex = 0;
};
