/*
 * Turns the addresses the game writes into catalog keys and passes requests on to the engine's
 * asset store. Icon requests fill a path pattern first, then go through LoadAssets like the
 * others. A scene switch is a chain of continuations: ReleaseScene unloads the current scene, then
 * the next one is loaded, then OnSceneLoaded runs. The links that use this service are wrapped in
 * WhileAlive.
 */
#include "game/assets/ResMgr.h"

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

#include <cstdlib>
#include <filesystem>

#include "engine/core/World.h"

namespace FrameWork {
namespace {

// The pattern must contain "{0}": without it find returns npos and replace throws
// std::out_of_range.
std::string Fill(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    text.replace(text.find("{0}"), 3, value);
    return text;
}

eng::AssetStore& Store() { return eng::Engine::Get().assets(); }

}  // namespace

void ResMgr::Init() { sceneInstances.clear(); }

// Only the last extension is cut, so "a.b.csv" gives "a.b". A name such as ".csv" counts as a stem
// without extension and stays whole.
std::string ResMgr::CatalogKey(std::string_view AssetName) {
    std::filesystem::path path(AssetName);
    if (!path.has_extension() || !path.has_stem()) return std::string(AssetName);
    return path.stem().string();
}

std::string ResMgr::TypeName(const std::type_info& type) {
#if __has_include(<cxxabi.h>)
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    if (status == 0 && name) return name.get();
#endif
    return type.name();
}

std::function<void()> ResMgr::WhileAlive(std::function<void()> fn) const {
    // Holds life_ weakly, so a pending continuation can tell that the service is gone without
    // keeping the token alive itself.
    return [life = std::weak_ptr<const char>(life_), fn = std::move(fn)] {
        if (!life.expired()) fn();
    };
}

void ResMgr::LoadAndInstantiateAsset(std::string_view AssetName, std::function<void(eng::GameObject*)> callback) {
    LoadAssets<eng::ObjectTemplate>(AssetName, [callback = std::move(callback)](const eng::ObjectTemplate& t) {
        eng::GameObject* object = Store().Instantiate(t);
        if (object && callback) callback(object);
    });
}

void ResMgr::ReleaseSceneObject(eng::GameObject* object) { eng::Engine::Get().world().Destroy(object); }

void ResMgr::LoadSceneAsync(std::string AssetName, std::function<void()> callback) {
    ReleaseScene("", WhileAlive([this, AssetName, callback = std::move(callback)] {
        Store().LoadScene(CatalogKey(AssetName),
                          WhileAlive([this, AssetName, callback] { OnSceneLoaded(AssetName, callback); }));
    }));
}

void ResMgr::OnSceneLoaded(const std::string& AssetName, const std::function<void()>& callback) {
    if (!callback) return;
    CurScene = AssetName;
    sceneInstances[AssetName] = eng::Engine::Get().world().activeScene();
    callback();
}

void ResMgr::ReleaseScene(std::string SceneName, std::function<void()> done) {
    std::string name = SceneName.empty() ? CurScene : std::move(SceneName);
    // Records are keyed by the address as given to LoadSceneAsync, not by its catalog key, so a
    // release must use the same spelling.
    auto it = sceneInstances.find(name);
    if (it == sceneInstances.end()) {
        // Before the first scene switch there is nothing to release, and that is no fault.
        if (!name.empty()) eng::log::Warning(" UnloadSceneAsync " + name + " error.");
        if (done) done();
        return;
    }
    // Erased before the unload starts, so a second release of the same scene meanwhile finds no
    // record and just calls done.
    sceneInstances.erase(it);
    Store().UnloadScene(CatalogKey(name), [name, done = std::move(done)] {
        eng::log::Warning(" UnloadSceneAsync " + name + " .IsDone");
        if (done) done();
    });
}

void ResMgr::LoadIconAsync(std::string_view configName, std::function<void(const eng::SpriteAsset&)> callback) {
    LoadAssets<eng::SpriteAsset>(Fill(ICON_PATH, configName), std::move(callback));
}

void ResMgr::LoadEquipIconAsync(std::string_view configName, std::function<void(const eng::SpriteAsset&)> callback) {
    LoadAssets<eng::SpriteAsset>(Fill(EQUIP_ICON_PATH, configName), std::move(callback));
}

void ResMgr::LoadEquipBgAsync(int32_t quality, std::function<void(const eng::SpriteAsset&)> callback) {
    // Quality 1 gives "equipment_6", which LoadEquipIconAsync expands to the full path and
    // CatalogKey cuts back to "equipment_6".
    LoadEquipIconAsync("equipment_" + std::to_string(quality + 5), std::move(callback));
}

}  // namespace FrameWork
