/*
 * Collects the sound files of a folder tree as paths, sorts them, and only then decodes them one
 * by one into clips.
 */
#include "engine/audio/ClipFolder.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {
// The extension must match exactly: song.ogg passes, song.OGG does not.
bool IsSoundFile(const fs::path& p) {
    const auto ext = p.extension();
    return ext == ".ogg" || ext == ".wav";
}
}  // namespace

std::optional<std::vector<std::shared_ptr<AudioClip>>> LoadClipFolder(const fs::path& folder) {
    std::error_code ec;
    // A missing folder gives nullopt, while a folder without sound files gives an empty list.
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && IsSoundFile(it->path())) files.push_back(it->path());
    std::ranges::sort(files);
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& file : files)
        if (auto clip = AudioClip::Load(file.string())) clips.push_back(std::move(clip));
    return clips;
}

}  // namespace engine
