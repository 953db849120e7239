#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/core/UIComponentBase.h"

// The main menu's coin and diamond rain: a handful of copies of a currency icon burst out of this
// element, rest for a moment and fly into the icon, then vanish. Looks only; nothing is paid here.
//
// Template properties (the page template tunes every value): {"type": "UICurrencyCollect",
// "minIcon": 5, "maxIcon": 10, "range": 220, "timeToBoom": 0.35, "timeToStop": 0.25,
// "timeToCollect": 0.6, "iconImage": "HBLM/icon_Coin_11" (a path from this element's parent)}.
class UICurrencyCollect : public UIComponentBase {
public:
    static constexpr const char* kTypeName = "UICurrencyCollect";

    int minIcon = 5;
    int maxIcon = 10;
    float range = 200;          // scatter radius, in screen pixels
    float timeToBoom = 0.35f;   // the scatter move
    float timeToStop = 0.25f;   // the last copy waits this long before it scatters
    float timeToCollect = 0.6f; // the flight into the icon
    eng::Handle<eng::Image> iconImage;
    eng::Handle<eng::GameObject> parentOfCurrency;  // holder of the latest burst's copies

    eng::Vec3 startPos() const { return _startPos; }
    // Bursts always start at this element; worldPosition is accepted for the callers' sake only.
    // A given icon replaces iconImage for this and later bursts.
    void CollectFX(eng::Vec3 worldPosition, eng::Image* icon);
    // Bursts never mark themselves as playing; several may run at once.
    bool isPlaying() const { return false; }

    void Load(const nlohmann::json& props) override;
    void Awake() override;

private:
    eng::Vec3 _startPos;
    std::string iconPath_;
};
