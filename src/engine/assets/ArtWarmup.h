#pragma once
#include <filesystem>
#include <string>
#include <unordered_set>

#include "engine/core/Connection.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// Gets the art a prefab names ready before anything draws it: every vector file its JSON
// names, or a JSON file it names (a skeleton) names in turn, is handed to the device to rasterise
// away from the frame, at the size it is authored for on the reference screen scaled to the
// viewport. While it lives, every template the AssetStore loads (a level behind its splash) is
// prepared the same way. A run that draws no pixels makes none, so it rasterises nothing.
class ArtWarmup {
public:
    explicit ArtWarmup(RenderDevice& device);

    // Prepares the art `prefabFile` names; a file that will not read is left alone (its
    // loader reports it).
    void PrepareArtOf(const std::filesystem::path& prefabFile);
    // Prepares one piece of art named outside any prefab (built in code); anything but
    // vector art is left to load when drawn.
    void Prepare(const std::string& assetPath);

private:
    RenderDevice& device_;
    std::unordered_set<std::string> prepared_;  // art and files already gone through
    Connection onTemplateLoaded_;
};

}  // namespace engine
