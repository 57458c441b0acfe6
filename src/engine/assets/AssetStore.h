#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"

namespace engine {

// Why a load failed. `InvalidKey`: no asset is known under the address.
enum class AssetFailure { InvalidKey, LoadFailed };

// Templates by address. An address names a prefab file through the address table
// (assets/data/addresses.json: {"Level_1": "levels/Level_1.json", ...}); a missing table
// or entry means the address has no asset. Loads complete in a later frame on the main
// thread. A template stays loaded until released.
class AssetStore {
public:
    using Template = std::shared_ptr<GameObject>;
    using Completion = std::function<void(Template)>;
    using FailureHandler = std::function<void(AssetFailure, const std::string& message)>;

    static AssetStore& Global();

    // Reads the address table from `file` (under the asset root); a broken table logs once
    // and leaves the store empty.
    void LoadAddressTable(const std::filesystem::path& file);
    void SetAddress(std::string address, std::string prefabPath);
    bool Knows(std::string_view address) const;

    // Starts a load; `done` gets the template, or nothing after the failure handler has
    // heard why. Gives false when the load cannot even start (no engine is running).
    bool LoadTemplate(const std::string& address, Completion done);
    void Release(const Template& t);
    int LoadedCount() const { return static_cast<int>(loaded_.size()); }

    void SetFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

    // Told the prefab file of each template that loaded, before its completion runs.
    Signal<const std::filesystem::path&> templateLoaded;

private:
    void Fail(AssetFailure kind, const std::string& message);

    std::map<std::string, std::string, std::less<>> addresses_;
    std::map<const GameObject*, Template> loaded_;
    FailureHandler onFailure_;
};

}  // namespace engine
