#include "game/skill/HealthBar.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/PropReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiLayout.h"
#include "engine/world/Camera.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GlobalData.h"
#include "game/data/FloatText.h"
#include "game/data/LargeNumberModel.h"
#include "game/skill/SpriteGlyphText.h"

namespace Skill {

namespace {

// The smallest positive float: a bar at or below it on both fill and band counts as empty.
constexpr float kEmpty = std::numeric_limits<float>::denorm_min();

// value rounded to the given decimals, halves away from zero, from its 7 significant digits (all a
// float carries), as "f0" and "f2" write it.
std::string Fixed(float value, int decimals) {
    const FloatText::Decimal d = FloatText::Significant(value);
    uint64_t scaled = d.digits;  // value x 10^decimals, rounded
    const int shift = -decimals - d.exponent;
    if (shift > 0) {
        // digits is below 10^7: past eight places nothing is left to round up.
        if (shift > 8) {
            scaled = 0;
        } else {
            uint64_t unit = 1;
            for (int i = 0; i < shift; ++i) unit *= 10;
            scaled = d.digits / unit + (d.digits % unit >= unit / 2 ? 1 : 0);
        }
    } else {
        for (int i = 0; i < -shift; ++i) scaled *= 10;
    }
    std::string digits = std::to_string(scaled);
    if (decimals > 0) {
        const auto places = static_cast<size_t>(decimals);
        if (digits.size() <= places) digits = std::string(places + 1 - digits.size(), '0').append(digits);
        // Joined piece by piece: g++ 12 warns falsely (-Wrestrict) on an insert in the middle.
        std::string point = digits.substr(0, digits.size() - places);
        point += '.';
        point.append(digits, digits.size() - places, places);
        digits = std::move(point);
    }
    // Appended rather than prefixed: g++ 12 warns falsely (-Wrestrict) on "-" + std::string.
    return d.negative && scaled != 0 ? std::string("-").append(digits) : digits;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void HealthBar::Load(const nlohmann::json& props) {
    eng::PropReader p(props, "HealthBar: ");
    hpTextPath = p.String("hpText", hpTextPath);
    fillPath = p.String("fill", fillPath);
    deltaPath = p.String("delta", deltaPath);
    WorldOffset = p.Vector3("WorldOffset", WorldOffset);
}

void HealthBar::Awake() {
    useDamp = false;
    if (!hpTextPath.empty()) {
        eng::GameObject* label = gameObject().Find(hpTextPath);
        hpText = label ? label->GetComponent<eng::Label>() : nullptr;
        if (!hpText) eng::log::Warning("HealthBar " + gameObject().name() + ": no label at '" + hpTextPath + "'");
    }
    eng::GameObject* fill = fillPath.empty() ? &gameObject() : gameObject().Find(fillPath);
    mat = fill ? fill->GetComponent<eng::Image>() : nullptr;
    if (!mat) eng::log::Warning("No Renderer or Image attached to " + gameObject().name());
    eng::GameObject* band = deltaPath.empty() ? nullptr : gameObject().Find(deltaPath);
    deltaBand = band ? band->GetComponent<eng::Image>() : nullptr;
}

void HealthBar::ResetBar() {
    _hasShotEmpty = false;
    fillTarget = 1;
}

float HealthBar::GetPercent(const IBuffable& buffable) {
    const float max = buffable.BaseHitPoint();
    return max > 0 ? buffable.CurrentHitPoint() / max : 0.0f;
}

void HealthBar::Update() {
    if (!Target) return;
    UpdatePosition();
    UpdateText();
    UpdateFill(eng::Engine::Get().time().deltaTime());
    WriteLook();
    if (fillTarget <= kEmpty && delta <= kEmpty) OnEmpty();
}

void HealthBar::UpdatePosition() {
    IBuffable* target = Target.get();
    eng::GameObject* root = Root.get();
    if (!target || !root || !target->SelfThis()) return;
    const eng::Camera* camera = eng::Camera::main(gameObject().world());
    if (!camera) return;
    const eng::Vec2 screen = camera->WorldToScreenPoint(target->SelfThis()->transform().position() + WorldOffset);
    eng::Transform& placed = root->transform();
    if (StillPlaced(placed, screen)) return;
    eng::UiLayout::SetWorldPosition(placed, {screen.x, screen.y, 0});
    const eng::Transform* parent = placed.parent();
    const uint64_t tree = gameObject().world().treeVersion();
    if (!UnderCanvas(parent, tree)) {
        _placed.reset();
        return;
    }
    const eng::RectData& r = *std::as_const(placed).rect();
    _placed = Placed{screen, parent, tree, r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition};
}

// The answer kept with the last place holds while the tree is unchanged: a parent can only lose its
// canvas when a component goes.
bool HealthBar::UnderCanvas(const eng::Transform* parent, uint64_t tree) const {
    if (!parent) return false;
    if (_placed && _placed->parent == parent && _placed->tree == tree) return true;
    return parent->gameObject().GetComponent<eng::Canvas>() != nullptr;
}

bool HealthBar::StillPlaced(const eng::Transform& root, eng::Vec2 screen) {
    if (!_placed || _placed->screen != screen || _placed->parent != root.parent()) return false;
    // Anything else that moved or re-anchored the bar counts.
    const eng::RectData* r = root.rect();
    if (!r || r->anchoredPosition != _placed->anchoredPosition || r->anchorMin != _placed->anchorMin ||
        r->anchorMax != _placed->anchorMax || r->pivot != _placed->pivot)
        return false;
    const uint64_t tree = gameObject().world().treeVersion();
    if (!UnderCanvas(root.parent(), tree)) return false;
    _placed->tree = tree;
    return true;
}

void HealthBar::UpdateText() {
    eng::Label* label = hpText.get();
    IBuffable* target = Target.get();
    if (!label || !target) return;
    const Shown now{target->CurrentHitPoint(), target->CurrentUnit(), LargeNumberModel::GetNotation(), _isChangeUnit};
    if (_shown == now) return;
    label->text = HitPointText(now.hitPoint, now.unit);
    _shown = Shown{now.hitPoint, now.unit, now.notation, _isChangeUnit};
}

std::string HealthBar::HitPointText(float h, int32_t u) {
    // A fraction of a unit reads better one or two units down: 0.5m is 500.00 k.
    if (h < 1 && u > 0) {
        h *= 1000;
        --u;
        _isChangeUnit = true;
        if (u > 0 && h < 1) {
            h *= 1000;
            --u;
        }
    }
    curUnit = u;
    final = Fixed(h, u != 0 ? 2 : 0);
    // The text changes with every blow, its unit seldom: the suffix is looked up again only then,
    // or once the tables were loaded again. One read while they load may not be there yet.
    const std::optional<uint64_t> tables = FrameWork::ConfigMgr::InitFinished()
                                               ? std::optional(FrameWork::ConfigMgr::generation())
                                               : std::nullopt;
    if (!tables || !_suffix || _suffix->unit != u || _suffix->tables != tables) {
        unitAbbreviation = u > 0 ? Lower(GlobalData::GetUnitAbbreviation(u)) : std::string();
        _suffix = Suffix{u, tables, " " + unitAbbreviation};
    }
    if (!_isChangeUnit && u == 0) return final;
    return LargeNumberModel::WithUnit({h, _suffix->spaced, u}, final);
}

void HealthBar::UpdateFill(float deltaTime) {
    IBuffable* target = Target.get();
    if (!target) return;
    if (!useDamp) {
        fillTarget = GetPercent(*target);
        delta = 0;
        return;
    }
    timeout += deltaTime * changeSpeed;
    if (timeout > 1) {
        timeout = 0;
        const float before = fillTarget;
        fillTarget = GetPercent(*target);
        delta -= before - fillTarget;
    }
    delta = eng::Lerp(delta, 0.0f, deltaTime * dampening);
}

void HealthBar::WriteLook() {
    if (eng::Image* fill = mat.get()) fill->SetFillAmount(std::clamp(fillTarget, 0.0f, 1.0f));
    // The band reaches from the fill to where the fill stood before the loss.
    if (eng::Image* band = deltaBand.get()) band->SetFillAmount(std::clamp(fillTarget - delta, 0.0f, 1.0f));
}

void HealthBar::OnEmpty() {
    if (!OnEmptyHandler || _hasShotEmpty) return;
    Target.reset();
    _hasShotEmpty = true;
    // A copy runs: handing the bar back may spawn it again with a new callback.
    auto empty = OnEmptyHandler;
    empty(&gameObject());
}

std::string HealthBar::GetCriticalText(std::string_view origin) {
    return SpriteGlyphText::Format(origin, NORMAL_REPLACE, true);
}

}  // namespace Skill
