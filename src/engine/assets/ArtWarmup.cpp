#include "engine/assets/ArtWarmup.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

// Art is authored at the size it shows on a 1080x1920 screen.
constexpr float kReferenceHeight = 1920;

bool NamesVectorArt(const std::string& s) {
    return s.size() > 4 && s.compare(s.size() - 4, 4, ".svg") == 0;
}

template <class Fn>
void ForEachVectorArt(const nlohmann::json& j, const Fn& fn) {
    if (j.is_string()) {
        if (const auto& s = j.get_ref<const std::string&>(); NamesVectorArt(s)) fn(s);
    } else if (j.is_structured()) {
        for (const auto& v : j) ForEachVectorArt(v, fn);
    }
}

}  // namespace

ArtWarmup::ArtWarmup(RenderDevice& device)
    : device_(device),
      onTemplateLoaded_(AssetStore::Global().templateLoaded.AddListener(
          [this](const std::filesystem::path& file) { PrepareArtOf(file); })) {}

void ArtWarmup::PrepareArtOf(const std::filesystem::path& prefabFile) {
    std::optional<std::string> text = ReadWholeFile(prefabFile);
    if (!text) return;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    ForEachVectorArt(json, [&](const std::string& path) { Prepare(path); });
}

void ArtWarmup::Prepare(const std::string& assetPath) {
    if (!NamesVectorArt(assetPath) || !prepared_.insert(assetPath).second) return;
    const float scale = device_.ViewportSize().y / kReferenceHeight;
    Vec2 authored = device_.TextureSize(device_.LoadTexture(assetPath));
    device_.PrepareArt(assetPath, authored.x * scale);
}

}  // namespace engine
