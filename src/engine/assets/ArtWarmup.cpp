/*
 * Walks the JSON of a prefab, and of the JSON files it names, and hands each vector file found to
 * the render device once. One set, prepared_, remembers both the files walked and the art handed
 * over.
 */
#include "engine/assets/ArtWarmup.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

// Art is authored at the size it shows on a 1080x1920 screen.
constexpr float kReferenceHeight = 1920;

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool NamesVectorArt(const std::string& s) {
    return EndsWith(s, ".svg");
}

template <class Fn>
void ForEachString(const nlohmann::json& j, const Fn& fn) {
    // Visits the values of arrays and objects at any depth, but not object keys. A discarded parse
    // result is neither string nor structured, so broken JSON yields nothing.
    if (j.is_string())
        fn(j.get_ref<const std::string&>());
    else if (j.is_structured())
        for (const auto& v : j) ForEachString(v, fn);
}

}  // namespace

ArtWarmup::ArtWarmup(RenderDevice& device)
    : device_(device),
      onTemplateLoaded_(AssetStore::Global().templateLoaded.AddListener(
          [this](const std::filesystem::path& file) { PrepareArtOf(file); })) {}

void ArtWarmup::PrepareArtOf(const std::filesystem::path& prefabFile) {
    // Recorded before reading, so files that name each other cannot recurse forever; an unreadable
    // file is not tried again.
    if (!prepared_.insert(prefabFile.lexically_normal().string()).second) return;
    std::optional<std::string> text = ReadWholeFile(prefabFile);
    if (!text) return;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    ForEachString(json, [&](const std::string& s) {
        if (NamesVectorArt(s)) {
            Prepare(s);
        } else if (EndsWith(s, ".json")) {
            // Data a prefab leans on (a skeleton's parts) names art of its own.
            if (std::optional<std::filesystem::path> file = AssetPath(s)) PrepareArtOf(*file);
        }
    });
}

void ArtWarmup::Prepare(const std::string& assetPath) {
    if (!NamesVectorArt(assetPath) || !prepared_.insert(assetPath).second) return;
    // On a viewport 960 high the scale is 0.5, so art 400 wide is prepared at 200.
    const float scale = device_.ViewportSize().y / kReferenceHeight;
    Vec2 authored = device_.TextureSize(device_.LoadTexture(assetPath));
    device_.PrepareArt(assetPath, authored.x * scale);
}

}  // namespace engine
