/*
 * Maps addresses to prefab files and keeps the loaded templates alive. A load is queued on the
 * main thread's task queue; when it runs, it resolves the address, loads the prefab, stores it,
 * announces the file and then calls the completion. Failures go through one place, which reports
 * them to the handler or else to the log.
 */
#include "engine/assets/AssetStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Prefab.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"

namespace engine {

AssetStore& AssetStore::Global() {
    static AssetStore store;
    return store;
}

void AssetStore::LoadAddressTable(const std::filesystem::path& file) {
    // Cleared first, so a failed read does not leave the previous table's entries behind.
    addresses_.clear();
    auto path = AssetPath(file.string());
    auto text = path ? ReadWholeFile(*path) : std::nullopt;
    auto table = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    // One check covers a missing path, an unreadable file, malformed JSON and a root that is not
    // an object.
    if (!table.is_object()) {
        Log::ErrorF("[AssetStore] the address table {} could not be read", file.string());
        return;
    }
    for (auto& [address, target] : table.items()) {
        if (target.is_string())
            addresses_[address] = target.get<std::string>();
        else
            Log::ErrorF("[AssetStore] {}: address '{}' is not a file path; left out", file.string(),
                        address);
    }
}

void AssetStore::SetAddress(std::string address, std::string prefabPath) {
    addresses_[std::move(address)] = std::move(prefabPath);
}

bool AssetStore::Knows(std::string_view address) const {
    return addresses_.contains(address);
}

void AssetStore::Fail(AssetFailure kind, const std::string& message) {
    if (onFailure_)
        onFailure_(kind, message);
    else
        Log::Error(message);
}

bool AssetStore::LoadTemplate(const std::string& address, Completion done) {
    if (!World::HasCurrent()) return false;
    // Completion waits for the next frame, as a real asynchronous load would.
    World::Current().mainThread().Enqueue([this, address, done = std::move(done)] {
        Template t;
        // The address is looked up when the task runs, so a SetAddress made after the request
        // still counts.
        auto it = addresses_.find(address);
        if (it == addresses_.end()) {
            Fail(AssetFailure::InvalidKey,
                 "[AssetStore] no asset under the address '" + address + "'");
        } else if (auto path = AssetPath(it->second); path && (t = LoadPrefab(*path))) {
            loaded_[t.get()] = t;
            templateLoaded.Invoke(*path);
        } else {
            Fail(AssetFailure::LoadFailed,
                 "[AssetStore] the asset '" + address + "' did not load from " + it->second);
        }
        // After a failure t is still null, and the completion runs all the same.
        if (done) done(t);
    });
    return true;
}

void AssetStore::Release(const Template& t) {
    // Drops only the store's own reference; the template lives on while others share it.
    if (t) loaded_.erase(t.get());
}

}  // namespace engine
