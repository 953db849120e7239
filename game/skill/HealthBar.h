#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/ComponentBase.h"
#include "game/data/LargeNumberModel.h"
#include "game/skill/IBuffable.h"

namespace eng {
class GameObject;
class Image;
class Label;
class Transform;
}  // namespace eng

namespace Skill {

// A fighter's bar on the screen overlay: it follows the fighter, fills with its share of hit
// points, writes the hit points with their unit and hands itself back once when it runs empty.
//
// The bar's look is two images: the fill (property "_Fill" of the original look) and the band
// behind it that trails a loss ("_Delta"), both filled horizontally.
//
// Template properties: {"type": "HealthBar", "hpText": "Hp" (path of the hit point label),
// "fill": "Frame/Fill", "delta": "Frame/Delta" (paths of the two images; without "fill" the image
// on the bar itself), "WorldOffset": [0.8, 3.4, 0]}.
class HealthBar : public ComponentBase {
public:
    static constexpr const char* kTypeName = "HealthBar";
    static constexpr std::string_view NORMAL_REPLACE = "<sprite name=\"{0}\">";

    // Called once when the bar runs empty, with the bar's object (the effects manager hands it back).
    std::function<void(eng::GameObject*)> OnEmptyHandler;
    // The part moved on screen.
    eng::Handle<eng::GameObject> Root;
    // Added to the target's position before projecting it.
    eng::Vec3 WorldOffset{};
    eng::Handle<IBuffable> Target;
    eng::Handle<eng::Label> hpText;

    float dampening = 5;   // damping rate of the trailing band
    float changeSpeed = 0.5f;  // how fast the damped mode samples the target
    float timeout = 0;
    float fillTarget = 0.5f;
    float delta = 0;
    bool useDamp = true;

    void ResetBar();
    // The target's share of its maximum hit points; 0 for a target without any.
    static float GetPercent(const IBuffable& buffable);
    void UpdatePosition();
    void UpdateText();
    void OnEmpty();
    // The sprite form of a number, a "." staying plain.
    static std::string GetCriticalText(std::string_view origin);

    // The text the bar shows for hit points h in unit u.
    std::string HitPointText(float h, int32_t u);

    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void Update() override;

    bool hasShotEmpty() const { return _hasShotEmpty; }
    bool isChangeUnit() const { return _isChangeUnit; }

private:
    void UpdateFill(float deltaTime);
    void WriteLook();

    std::string hpTextPath;
    std::string fillPath;
    std::string deltaPath;
    eng::Handle<eng::Image> mat;
    eng::Handle<eng::Image> deltaBand;
    std::string final;
    std::string unitAbbreviation;
    int32_t curUnit = -1;
    // The suffix of the unit last written, with the tables it was read from.
    struct Suffix {
        int32_t unit = 0;
        std::optional<uint64_t> tables;  // the config tables' generation; none while they loaded
        std::string spaced;  // " " and unitAbbreviation
    };
    std::optional<Suffix> _suffix;
    bool _isChangeUnit = false;  // once the text had to step down a unit; never cleared
    bool _hasShotEmpty = false;
    // What the label was last written from: the text is made again only when one of them changes.
    struct Shown {
        float hitPoint = 0;
        int32_t unit = 0;
        LargeNumberModel::Notation notation = LargeNumberModel::Notation::Letters;
        bool changedUnit = false;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> _shown;
    // Where the bar was last put and what that move read. Under a canvas the parent stands for the
    // whole screen, so while the bar hangs there and none of this changed a new move would write
    // the same rectangle again: the bar stays.
    struct Placed {
        eng::Vec2 screen;
        const eng::Transform* parent = nullptr;
        uint64_t tree = 0;  // the world's tree stamp when the parent was seen to be a canvas
        eng::Vec2 anchorMin, anchorMax, pivot, anchoredPosition;
    };
    std::optional<Placed> _placed;
    bool StillPlaced(const eng::Transform& root, eng::Vec2 screen);
    bool UnderCanvas(const eng::Transform* parent, uint64_t tree) const;
};

}  // namespace Skill
