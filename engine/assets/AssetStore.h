#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/StringHash.h"

namespace eng {

class GameObject;
class Transform;
class World;

// Loads content by key through the catalog. A load never calls back inside the request: requests
// made during one frame are delivered by Deliver() in a later frame, in request order. A key the
// catalog lacks logs one line and never calls back; a key naming several assets of the kind calls
// back once per asset. An empty key is ignored. A file that is missing or malformed logs one line
// naming the file and the fault, and that load ends without a callback. Callbacks that throw are
// logged and the others still run.
class AssetStore {
public:
    explicit AssetStore(World& world);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // Reads <contentDir>/catalog.json (see AssetCatalog).
    bool LoadCatalog(const std::filesystem::path& contentDir, const std::filesystem::path& patchedDir = {});
    const AssetCatalog& catalog() const { return catalog_; }
    bool Has(std::string_view key, AssetKind kind) const { return catalog_.Has(key, kind); }

    // T is TextAsset, ObjectTemplate, SpriteAsset or AudioAsset.
    template <class T>
    void Load(std::string key, std::function<void(const T&)> done) {
        Request(std::move(key), T::kKind, [this, done = std::move(done)](const CatalogEntry& entry) {
            T asset;
            Fill(entry, asset);
            Call(entry.key, [&] { done(asset); });
        });
    }

    // Reads the scene file ({"objects": [template, ...]}), unloads the active scene (persistent
    // roots stay), begins a new one and instantiates each object at its root, then calls done.
    // A malformed scene file keeps the current scene.
    void LoadScene(std::string key, std::function<void()> done);
    // Unloads the scene that was loaded under key, then calls done.
    void UnloadScene(std::string key, std::function<void()> done);

    // The template's object tree, or nullptr (logged with the template's key) when it is malformed.
    GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);

    // Runs the loads requested before this call; loads they request wait for the next one.
    void Deliver();

private:
    struct Parsed {
        std::shared_ptr<const nlohmann::json> json;
        std::string fault;
    };

    void Request(std::string key, AssetKind kind, std::function<void(const CatalogEntry&)> deliver);
    void Resolve(const std::string& key, AssetKind kind, const std::function<void(const CatalogEntry&)>& deliver);
    void Call(const std::string& key, const std::function<void()>& fn);
    // Fill the asset from its catalog entry; throw std::runtime_error with the fault when they cannot.
    void Fill(const CatalogEntry& entry, TextAsset& out);
    void Fill(const CatalogEntry& entry, ObjectTemplate& out);
    void Fill(const CatalogEntry& entry, SpriteAsset& out);
    void Fill(const CatalogEntry& entry, AudioAsset& out);
    const Parsed& ParseTemplate(const std::filesystem::path& file);
    void ReplaceScene(const CatalogEntry& entry, std::shared_ptr<const nlohmann::json> scene);

    World& world_;
    AssetCatalog catalog_;
    std::vector<std::function<void()>> queue_;
    StringMap<Parsed> templates_;  // by file: pools load the same template again and again
    StringMap<int> scenes_;        // scene key -> the world's scene id
};

}  // namespace eng
