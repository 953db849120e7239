/*
 * Queues loads and scene changes as jobs and runs them in Deliver, once per engine frame. A load
 * job looks its key up in the catalog, fills an asset from each entry found and hands it to the
 * caller's callback through Call. Fill and the scene reader report a bad file by throwing, which
 * Resolve turns into one log line before going on to the next entry. Parsed templates are cached
 * by file path, and scenes_ remembers which world scene each key stands for.
 */
#include "engine/assets/AssetStore.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/assets/ContentFile.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

std::string Describe(std::string_view key, AssetKind kind) {
    return "asset '" + std::string(key) + "' (" + std::string(ToString(kind)) + ")";
}

// The error_code form keeps the check itself from throwing, so a missing file, a folder and an
// unreadable path all give the same short message.
void RequireFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error("file not found");
}

// The scene's object list, checked before anything of the current scene is touched.
const nlohmann::json& SceneObjects(const nlohmann::json& scene) {
    if (!scene.is_object()) throw std::runtime_error("a scene must be a JSON object");
    auto it = scene.find("objects");
    if (it == scene.end() || !it->is_array()) throw std::runtime_error("a scene needs an \"objects\" array");
    for (size_t i = 0; i < it->size(); ++i)
        if (!(*it)[i].is_object()) throw std::runtime_error("objects[" + std::to_string(i) + "] must be a JSON object");
    return *it;
}

}  // namespace

AssetStore::AssetStore(World& world) : world_(world) {}

AssetStore::~AssetStore() = default;

bool AssetStore::LoadCatalog(const std::filesystem::path& contentDir, const std::filesystem::path& patchedDir) {
    return catalog_.Load(contentDir, patchedDir);
}

void AssetStore::Request(std::string key, AssetKind kind, std::function<void(const CatalogEntry&)> deliver) {
    if (key.empty()) return;
    // The catalog is searched when the job runs, not now, so a catalog loaded between the request
    // and its delivery is the one that counts.
    queue_.push_back([this, key = std::move(key), kind, deliver = std::move(deliver)] { Resolve(key, kind, deliver); });
}

void AssetStore::Resolve(const std::string& key, AssetKind kind,
                         const std::function<void(const CatalogEntry&)>& deliver) {
    auto entries = catalog_.Find(key, kind);
    if (entries.empty()) {
        log::Error(Describe(key, kind) + " is not in the catalog");
        return;
    }
    for (const auto& entry : entries) {
        // Callbacks are guarded inside deliver, so what arrives here is a fault of the file.
        try {
            deliver(entry);
        } catch (const std::exception& e) {
            log::Error(Describe(key, kind) + ": " + entry.file.string() + ": " + e.what());
        }
    }
}

void AssetStore::Call(const std::string& key, const std::function<void()>& fn) {
    Guarded(("asset callback " + key).c_str(), fn);
}

void AssetStore::Fill(const CatalogEntry& entry, TextAsset& out) {
    out.text = ReadContentText(entry.file);
    out.name = entry.key;
}

void AssetStore::Fill(const CatalogEntry& entry, ObjectTemplate& out) {
    // Assets of the same file share one parsed tree through the shared pointer, so a load after
    // the first costs no parsing.
    const Parsed& parsed = ParseTemplate(entry.file);
    if (!parsed.json) throw std::runtime_error(parsed.fault);
    out = {entry.key, entry.file, parsed.json};
}

void AssetStore::Fill(const CatalogEntry& entry, SpriteAsset& out) {
    RequireFile(entry.file);
    out = {entry.key, entry.file};
}

void AssetStore::Fill(const CatalogEntry& entry, AudioAsset& out) {
    RequireFile(entry.file);
    out = {entry.key, entry.file};
}

// Cached results are not dropped while the store lives, so a template file changed on disk keeps
// its first contents, and a catalog reload does not refresh it either.
const AssetStore::Parsed& AssetStore::ParseTemplate(const std::filesystem::path& file) {
    if (auto it = templates_.find(file.string()); it != templates_.end()) return it->second;
    // A fault is kept too, so a bad file is not read again on every load but is still reported.
    Parsed parsed;
    try {
        auto json = std::make_shared<nlohmann::json>(ReadContentJson(file));
        // Caught just below, so a wrong top-level type is stored as a fault in the same way as a
        // read error.
        if (!json->is_object()) throw std::runtime_error("an object template must be a JSON object");
        parsed.json = std::move(json);
    } catch (const std::exception& e) {
        parsed.fault = e.what();
    }
    return templates_.emplace(file.string(), std::move(parsed)).first->second;
}

GameObject* AssetStore::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    if (!objectTemplate.json) {
        log::Error("template '" + objectTemplate.key + "' holds no template");
        return nullptr;
    }
    try {
        return world_.Instantiate(objectTemplate.json, parent);
    } catch (const std::exception& e) {
        log::Error("template '" + objectTemplate.key + "': " + e.what());
        return nullptr;
    }
}

void AssetStore::LoadScene(std::string key, std::function<void()> done) {
    // The file is parsed before ReplaceScene is entered, so a read fault goes to Resolve with the
    // current scene untouched and done uncalled. If the key names two scenes, each replaces the
    // one before and done runs twice.
    Request(std::move(key), AssetKind::Scene, [this, done = std::move(done)](const CatalogEntry& entry) {
        ReplaceScene(entry, std::make_shared<const nlohmann::json>(ReadContentJson(entry.file)));
        Call(entry.key, done);
    });
}

void AssetStore::ReplaceScene(const CatalogEntry& entry, std::shared_ptr<const nlohmann::json> scene) {
    // This check has to stay ahead of UnloadScene: it throws on a bad object list while the old
    // scene can still be kept.
    const nlohmann::json& objects = SceneObjects(*scene);
    int previous = world_.activeScene();
    world_.UnloadScene(previous);
    // Forgets the key of the scene just unloaded, so a later UnloadScene for it logs "not loaded"
    // instead of passing on a stale id.
    std::erase_if(scenes_, [&](const auto& loaded) { return loaded.second == previous; });
    scenes_[entry.key] = world_.BeginScene();
    // The old scene is gone by now, so one bad object is reported and the rest still load.
    for (size_t i = 0; i < objects.size(); ++i) {
        try {
            // Shares the scene file, so that scene objects can be copied like template instances.
            world_.Instantiate(std::shared_ptr<const nlohmann::json>(scene, &objects[i]));
        } catch (const std::exception& e) {
            log::Error("scene '" + entry.key + "': " + entry.file.string() + ": objects[" + std::to_string(i) +
                       "]: " + e.what());
        }
    }
}

void AssetStore::UnloadScene(std::string key, std::function<void()> done) {
    if (key.empty()) return;
    // Shares the queue with loads, so a LoadScene followed by an UnloadScene of the same key in
    // one frame runs in that order.
    queue_.push_back([this, key = std::move(key), done = std::move(done)] {
        auto it = scenes_.find(key);
        if (it == scenes_.end()) {
            log::Error("scene '" + key + "' is not loaded");
            return;
        }
        // The id is copied out first because erasing the entry invalidates the iterator.
        int scene = it->second;
        scenes_.erase(it);
        world_.UnloadScene(scene);
        Call(key, done);
    });
}

void AssetStore::Deliver() {
    // Takes the whole queue and leaves an empty one, so a callback that requests another load
    // appends to the new queue and does not disturb this loop.
    auto jobs = std::exchange(queue_, {});
    for (auto& job : jobs) job();
}

}  // namespace eng
