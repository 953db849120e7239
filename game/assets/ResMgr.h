#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringHash.h"
#include "engine/log/Log.h"
#include "game/core/Singleton.h"

namespace FrameWork {

// The kinds the engine's store loads by key.
template <class T>
concept StoreAsset = std::is_same_v<T, eng::TextAsset> || std::is_same_v<T, eng::ObjectTemplate> ||
                     std::is_same_v<T, eng::SpriteAsset> || std::is_same_v<T, eng::AudioAsset>;

// The game's one door to content: table texts, templates, sprites, clips and scenes, all loaded
// asynchronously by key through the engine's store, with callbacks in a later frame on the main
// thread. A key that is not in the catalog logs one line in the store and never calls back.
//
// Keys are addresses as the game writes them, sometimes file names or paths ("ConfigSettings.csv",
// "Assets/ArtRes/_Icon/{0}.png"). The catalog lists files under their file stem, so an address
// that ends in a file extension is looked up by its file name without folders and extension
// ("Assets/ArtRes/_Icon/Equipments/equipment_6.png" -> "equipment_6"); any other key is used as is.
class ResMgr : public Singleton<ResMgr> {
public:
    static constexpr std::string_view ICON_PATH = "Assets/ArtRes/_Icon/{0}.png";
    static constexpr std::string_view EQUIP_ICON_PATH = "Assets/ArtRes/_Icon/Equipments/{0}.png";

    // The store's catalog is read by the launcher before the game starts, so only the scene record
    // is set up here.
    void Init() override;

    // Calls back once per asset of kind T under the key; an empty key is dropped silently. T is one of
    // the store's kinds (eng::TextAsset, eng::ObjectTemplate, eng::SpriteAsset, eng::AudioAsset); any
    // other T is a kind the store cannot deliver: logged as "ResMgr.LoadAssets IsGenericType {0}" and
    // dropped.
    template <class T>
    void LoadAssets(std::string_view AssetName, std::function<void(const T&)> callback) {
        if (AssetName.empty()) return;
        if constexpr (StoreAsset<T>) {
            eng::Engine::Get().assets().Load<T>(CatalogKey(AssetName), std::move(callback));
        } else {
            eng::log::Error("ResMgr.LoadAssets IsGenericType " + TypeName(typeid(T)));
        }
    }
    // The form screens, sound, effects and pools use; the same request.
    template <class T>
    void LoadAssetsAsync(std::string_view AssetName, std::function<void(const T&)> callback) {
        LoadAssets<T>(AssetName, std::move(callback));
    }
    // Whether a load of the key would find an asset of kind T (lets callers name what is missing).
    template <StoreAsset T>
    bool Has(std::string_view AssetName) const {
        return eng::Engine::Get().assets().Has(CatalogKey(AssetName), T::kKind);
    }

    // A new object from the template under the key, handed to callback; nothing for an empty key.
    void LoadAndInstantiateAsset(std::string_view AssetName, std::function<void(eng::GameObject*)> callback);
    // Destroys an object made by LoadAndInstantiateAsset.
    void ReleaseSceneObject(eng::GameObject* object);

    // Releases the current scene, then loads AssetName in its place and calls callback. The store
    // knows one load mode (the new scene replaces the loaded ones, active at once), the only one the
    // game asks for, so mode, activation and priority are not parameters.
    void LoadSceneAsync(std::string AssetName, std::function<void()> callback);
    // Unloads a scene loaded by LoadSceneAsync ("" = the current one), then calls done; done is also
    // called, at once, when there is nothing to unload.
    void ReleaseScene(std::string SceneName, std::function<void()> done = {});

    void LoadIconAsync(std::string_view configName, std::function<void(const eng::SpriteAsset&)> callback);
    void LoadEquipIconAsync(std::string_view configName, std::function<void(const eng::SpriteAsset&)> callback);
    // The equipment background of a quality: "equipment_{quality + 5}".
    void LoadEquipBgAsync(int32_t quality, std::function<void(const eng::SpriteAsset&)> callback);

    // The catalog key an address is looked up under (see above).
    static std::string CatalogKey(std::string_view AssetName);

private:
    static std::string TypeName(const std::type_info& type);
    // Wraps a continuation so that it does nothing once this service has been disposed.
    std::function<void()> WhileAlive(std::function<void()> fn) const;
    void OnSceneLoaded(const std::string& AssetName, const std::function<void()>& callback);

    eng::StringMap<int> sceneInstances;  // scene key -> the world's id of that scene
    std::string CurScene;
    std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
};

}  // namespace FrameWork
