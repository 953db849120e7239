/*
 * Plays a burst of icon copies: they are made under a temporary holder, scattered around this
 * element and then flown into the icon, after which the holder is destroyed. The stages are
 * chained through tween completions: the last copy's scatter starts Fly, and the last living
 * copy's flight removes the holder. What the stages share sits in a Burst owned by those
 * callbacks, so overlapping bursts keep separate state.
 */
#include "game/ui/screens/UICurrencyCollect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/PropReader.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace {

// One burst's objects and timing. The tweens hold it, not the component, so a burst plays out on its
// own and ends quietly if its holder goes away with the page.
struct Burst {
    // Handles, because the page can destroy these objects while tweens still hold the burst; Fly
    // checks them before use.
    eng::Handle<eng::GameObject> holder;
    std::vector<eng::Handle<eng::GameObject>> copies;
    eng::Vec3 target;
    float timeToCollect = 0;
};

// Tweens a UI element's pivot across the screen from where it stands; UI elements sit where their
// rectangles say.
eng::TweenHandle MoveOnScreen(eng::GameObject& element, eng::Vec3 from, eng::Vec3 to, float duration) {
    eng::Handle<eng::GameObject> moved(&element);
    return eng::Engine::Get()
        .tweens()
        .Value(from, to, duration,
               [moved](eng::Vec3 at) {
                   if (eng::GameObject* go = moved.get()) eng::UiLayout::SetWorldPosition(go->transform(), at);
               })
        .SetEase(eng::Ease::OutCirc)
        .SetLink(element);
}

// A random point inside the unit circle, evenly spread.
eng::Vec3 InUnitCircle(eng::Random& random) {
    // The square root evens out the spread, since area grows with the square of the radius. A draw
    // of 0.25 gives r = 0.5: a quarter of the points fall within half the radius, which is a
    // quarter of the area.
    const float r = std::sqrt(random.Value());
    const float a = random.Value() * 2 * std::numbers::pi_v<float>;
    return {r * std::cos(a), r * std::sin(a), 0};
}

// Copies may have died since the scatter, so the completion goes on the last one still alive, not
// the last one made.
void Fly(const std::shared_ptr<Burst>& burst) {
    std::vector<eng::GameObject*> alive;
    for (auto& copy : burst->copies)
        if (eng::GameObject* go = copy.get()) alive.push_back(go);
    if (alive.empty()) return;
    for (eng::GameObject* go : alive) {
        eng::TweenHandle flight =
            MoveOnScreen(*go, eng::UiLayout::WorldPosition(go->transform()), burst->target, burst->timeToCollect);
        // The flights start together and last equally long, so one completion stands for the whole
        // group.
        if (go != alive.back()) continue;
        flight.OnComplete([burst] {
            if (eng::GameObject* holder = burst->holder.get()) eng::Engine::Get().world().Destroy(holder);
        });
    }
}

}  // namespace

void UICurrencyCollect::Load(const nlohmann::json& props) {
    eng::PropReader p(props);
    minIcon = p.Int("minIcon", minIcon);
    maxIcon = p.Int("maxIcon", maxIcon);
    // Checked after both are read, because a missing value keeps its default: minIcon 12 alone
    // meets the default maxIcon 10 and fails.
    if (minIcon < 1) p.Fail("minIcon", "at least 1");
    if (maxIcon < minIcon) p.Fail("maxIcon", "at least minIcon");
    range = p.FloatIn("range", range, 0, 10000);
    timeToBoom = p.FloatIn("timeToBoom", timeToBoom, 0, 60);
    timeToStop = p.FloatIn("timeToStop", timeToStop, 0, 60);
    timeToCollect = p.FloatIn("timeToCollect", timeToCollect, 0, 60);
    iconPath_ = p.String("iconImage", "");
}

void UICurrencyCollect::Awake() {
    if (iconPath_.empty()) return;
    // The path counts from the parent, so it can name a sibling; an element without a parent
    // searches itself.
    const eng::Transform* from = transform().parent() ? transform().parent() : &transform();
    const eng::Transform* icon = from->Find(iconPath_);
    iconImage = icon ? icon->gameObject().GetComponent<eng::Image>() : nullptr;
    if (!iconImage.get()) eng::log::Warning(gameObject().name() + ": iconImage '" + iconPath_ + "' is not an image");
}

void UICurrencyCollect::CollectFX(eng::Vec3 /*worldPosition*/, eng::Image* icon) {
    if (icon) iconImage = icon;
    eng::Image* image = iconImage.get();
    if (!image) {
        eng::log::Warning(gameObject().name() + ": no icon to collect into");
        return;
    }
    eng::Engine& engine = eng::Engine::Get();
    eng::World& world = engine.world();
    _startPos = eng::UiLayout::WorldPosition(transform());
    // The clamp keeps the count within both limits whichever way Range treats its upper bound. It
    // needs minIcon <= maxIcon, which Load checks.
    const int count = std::clamp(engine.random().Range(minIcon, maxIcon), minIcon, maxIcon);

    auto burst = std::make_shared<Burst>();
    // The target is fixed here; an icon that moves later does not bend the flight.
    burst->target = eng::UiLayout::WorldPosition(image->transform());
    burst->timeToCollect = timeToCollect;

    eng::GameObject* holder = world.CreateObject("parentOfCurrency", &transform());
    eng::RectData& holderRect = holder->transform().EnsureRect();
    holderRect.anchorMin = holderRect.anchorMax = {0.5f, 0.5f};
    holderRect.sizeDelta = {0, 0};
    eng::UiLayout::SetWorldPosition(holder->transform(), _startPos);
    burst->holder = holder;
    parentOfCurrency = holder;

    // Copies keep the icon's look and size wherever its rectangle was anchored.
    const eng::Vec2 iconSize = eng::UiLayout::PlacementOf(image->transform()).size;
    std::vector<eng::Graphic*> graphics;
    for (int i = 0; i < count; ++i) {
        eng::GameObject* copy = world.Instantiate(image->gameObject(), &holder->transform());
        // Copies made before a failure still play; the loop just stops adding more.
        if (!copy) {
            eng::log::Warning(gameObject().name() + ": the icon '" + image->gameObject().name() + "' cannot be copied");
            break;
        }
        copy->SetActive(true);
        copy->transform().SetLocalScale(eng::Vec3::One());
        eng::RectData& rect = copy->transform().EnsureRect();
        rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
        rect.sizeDelta = iconSize;
        eng::UiLayout::SetWorldPosition(copy->transform(), _startPos);
        // Decoration must never swallow a tap meant for the battle or a button.
        graphics.clear();
        copy->GetComponentsInChildren(graphics, true);
        for (eng::Graphic* g : graphics) g->SetRaycastTarget(false);
        burst->copies.emplace_back(copy);
    }
    // With no copy there is no tween whose completion could remove the holder, so it goes here.
    if (burst->copies.empty()) {
        world.Destroy(holder);
        return;
    }

    // The copies are one template placed alike under one holder: they all stand where the first does.
    const eng::Vec3 at = eng::UiLayout::WorldPosition(burst->copies.front().get()->transform());
    for (size_t i = 0; i < burst->copies.size(); ++i) {
        eng::GameObject& copy = *burst->copies[i].get();
        const eng::Vec3 spread = InUnitCircle(engine.random());
        eng::TweenHandle scatter =
            MoveOnScreen(copy, at, {at.x + spread.x * range, at.y + spread.y * range, at.z}, timeToBoom);
        if (i + 1 < burst->copies.size()) continue;
        // With the default times the other copies land at 0.35 s, while this one starts at 0.25 s
        // and lands at 0.6 s. Its completion then sends the whole group off, so the others have
        // rested for 0.25 s.
        scatter.SetDelay(timeToStop).OnComplete([burst] { Fly(burst); });
    }
}
