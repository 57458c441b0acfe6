#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Every sound file (.ogg, .wav) under `folder` and its sub-folders, decoded, in path
// order so the same folder always gives the same list. None when `folder` is no folder;
// a file that does not decode is logged and left out.
std::optional<std::vector<std::shared_ptr<AudioClip>>> LoadClipFolder(
    const std::filesystem::path& folder);

}  // namespace engine
