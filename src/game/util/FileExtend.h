#pragma once
#include <any>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/io/AtomicFile.h"
#include "engine/services/IReachability.h"
#include "engine/services/WebRequests.h"
#include "game/events/LazySingleton.h"
#include "game/util/FileStatus.h"

namespace game {

// The game's file and network loading. Everything is class-wide. Loading routines run
// frame by frame on the one FileExtend component and report once through their
// callback (none given: nothing is reported). When that component goes away mid-load,
// its routines end without a report and their web requests are aborted.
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

    // A downloaded picture as the render layer decoded it. The game reads only its size;
    // `handle` is the render layer's own texture object.
    struct Texture {
        int width = 0;
        int height = 0;
        std::any handle;
    };
    // The part of a texture to draw: `rectSize` from `rectPosition`, placed by `pivot`.
    struct Sprite {
        Texture texture;
        engine::Vec2 rectPosition;
        engine::Vec2 rectSize;
        engine::Vec2 pivot;
    };
    // Turns downloaded bytes into a texture; none (or a throw) when they are no picture.
    // The render layer installs one.
    using TextureDecoder = std::function<std::optional<Texture>(std::string_view bytes)>;

    // Each frame of a picture download, its last progress 0..1.
    static inline engine::Signal<float> OnProcessChanged;

    static void SetTextureDecoder(TextureDecoder decoder);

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

    // Downloads and decodes a picture. A download whose progress stands still for 5 s of
    // game time is abandoned with TimeOut.
    static engine::RoutineHandle DOLoadTexture(Result<Texture> result, std::string url);
    // As DOLoadTexture, then a sprite over the whole texture with its pivot at (0, 0).
    static engine::RoutineHandle DOLoadSprite(std::string url,
                                              std::function<void(std::optional<Sprite>)> result);

    // Downloads a JSON document and reads it into a T (which has a from_json).
    template <class T>
    static engine::RoutineHandle DODownloadJson(Result<T> result, std::string url) {
        return Instance()->StartCoroutine(DownloadJson<T>(std::move(result), std::move(url)));
    }

    // Writes `fileBytes` to `path`, making its folder when missing, and reports Success,
    // NotFound (the file could not be written) or Fail.
    static void Save(const std::function<void(FileStatus)>& status, const std::string& path,
                     std::span<const std::uint8_t> fileBytes);

    // Writes `data` as indented JSON to `path`. Throws when it cannot.
    template <class T>
    static void SaveItemJson(const T& data, const std::string& path) {
        if (path.empty()) throw std::invalid_argument("SaveItemJson: the path is empty");
        const std::string text = nlohmann::json(data).dump(4);
        if (!engine::WriteFileAtomically(path, text))
            throw std::runtime_error("SaveItemJson: cannot write " + path);
        engine::Log::Info("File created: " + path);
    }

    // The data folder joined with `fileName`.
    static std::string FileNameToPath(const std::string& fileName);

    // Deletes the file at `path` when there is one.
    static void Delete(const std::string& path);

    // The last three "/" parts of a web address, for logs; empty with fewer.
    static std::string HideUrl(std::string_view url);

    // The platform's reachability now, remembered in `network` (and `isConnected`).
    static bool IsConnected();
    // "Mobile", "Wifi" or "Unknow".
    static std::string NetworkType();
    static inline bool isConnected = false;
    static inline engine::NetworkKind network = engine::NetworkKind::None;

private:
    template <class T>
    static engine::Routine LoadRes(Result<T> result, std::string fileName);
    template <class T>
    static engine::Routine DownloadJson(Result<T> result, std::string url);
    static engine::Routine LoadTexture(Result<Texture> result, std::string url);
    // The texture of a finished download, or why there is none (logged).
    static std::pair<std::optional<Texture>, FileStatus> DecodePicture(
        const engine::WebRequest& request, const std::string& url);
    static engine::Routine LoadSprite(std::string url,
                                      std::function<void(std::optional<Sprite>)> result);
    // Reads the resource's file off the main thread; `text` stays empty when there is none.
    static engine::Routine ReadResource(std::string fileName, ResourceKind kind,
                                        std::optional<std::string>& text);
    static engine::Routine AwaitDone(const engine::WebRequest& request);

    static inline TextureDecoder textureDecoder_;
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

template <class T>
engine::Routine FileExtend::DownloadJson(Result<T> result, std::string url) {
    auto request = engine::WebRequests::Send(url);
    co_await AwaitDone(*request);
    std::optional<T> record;
    FileStatus status = FileStatus::Fail;
    try {
        if (request->Succeeded() && !request->Body().empty()) {
            record = nlohmann::json::parse(request->Body()).template get<T>();
            status = FileStatus::Success;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[FileHelper] DODownloadJson: ") + e.what());
        record.reset();
        status = FileStatus::Exception;
    }
    request.reset();
    if (result) result(std::move(record), status);
}

}  // namespace game
