#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/services/IReachability.h"
#include "game/events/LazySingleton.h"
#include "game/util/FileStatus.h"

namespace game {

// The application's built-in resources, loaded by name, and the network's reachability.
// Loading routines run frame by frame on the one FileExtend component and report once
// through their callback (none given: nothing is reported); when that component goes
// away mid-load, its routines end without a report. Downloads have a unit of their own
// (Downloads), and the game's files in the data folder another (SaveFiles).
class FileExtend : public LazySingleton<FileExtend> {
public:
    template <class T>
    using Result = std::function<void(std::optional<T>, FileStatus)>;

    // A built-in text resource.
    struct TextAsset {
        std::string name;
        std::string text;
    };
    // Raw bytes of a built-in resource.
    using Bytes = std::vector<std::uint8_t>;

    // What a resource is loaded as; each kind has its own file endings.
    enum class ResourceKind { Text, Audio };

    // Built-in resources are the files under "Resources" in the asset root, named by their
    // path there with or without the extension: "tracks/intro" finds
    // Resources/tracks/intro itself, else the first of intro.txt, intro.json, intro.bytes
    // (for sounds: intro.ogg, intro.wav).
    static std::optional<std::filesystem::path> ResourcePath(
        std::string_view fileName, ResourceKind kind = ResourceKind::Text);

    // Loads the built-in resource `fileName` as T: TextAsset, Bytes (the same file's
    // bytes) or an AudioClip. Reports (asset, Success), (none, NotFound) or, for another T,
    // (none, Fail).
    template <class T>
    static engine::RoutineHandle DOLoadRes(Result<T> result, std::string fileName) {
        return Instance()->StartCoroutine(LoadRes<T>(std::move(result), std::move(fileName)));
    }

    // The platform's reachability now, remembered in `network` (and `isConnected`).
    static bool IsConnected();
    // "Mobile", "Wifi" or "Unknow".
    static std::string NetworkType();
    static bool& isConnected();
    static engine::NetworkKind& network();

private:
    template <class T>
    static engine::Routine LoadRes(Result<T> result, std::string fileName);
    // Reads the resource's file off the main thread; `text` stays empty when there is none.
    static engine::Routine ReadResource(std::string fileName, ResourceKind kind,
                                        std::optional<std::string>& text);
};

template <class T>
engine::Routine FileExtend::LoadRes(Result<T> result, std::string fileName) {
    if constexpr (std::is_same_v<T, TextAsset> || std::is_same_v<T, Bytes>) {
        std::optional<std::string> text;
        co_await ReadResource(fileName, ResourceKind::Text, text);
        std::optional<T> asset;
        if (text) {
            if constexpr (std::is_same_v<T, TextAsset>)
                asset = TextAsset{fileName, std::move(*text)};
            else
                asset = Bytes(text->begin(), text->end());
        }
        const FileStatus status = asset ? FileStatus::Success : FileStatus::NotFound;
        if (result) result(std::move(asset), status);
    } else if constexpr (std::is_same_v<T, std::shared_ptr<engine::AudioClip>>) {
        std::optional<std::string> bytes;
        co_await ReadResource(fileName, ResourceKind::Audio, bytes);
        std::shared_ptr<engine::AudioClip> clip;
        if (bytes)
            clip = engine::AudioClip::Decode(
                std::filesystem::path(fileName).stem().string(),
                {reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
        if (result)
            result(clip ? std::optional<T>(clip) : std::nullopt,
                   clip ? FileStatus::Success : FileStatus::NotFound);
    } else {
        if (result) result(std::nullopt, FileStatus::Fail);
        co_return;
    }
}

}  // namespace game
