#include "game/util/FileExtend.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <span>
#include <system_error>

#include "engine/core/Time.h"
#include "engine/io/AssetPaths.h"
#include "engine/services/Services.h"

namespace game {
namespace fs = std::filesystem;

namespace {

// Game time a picture download may stand still before it is given up.
constexpr double kStallLimitSeconds = 5.0;

constexpr const char* kTextExtensions[] = {".txt", ".json", ".bytes"};
constexpr const char* kAudioExtensions[] = {".ogg", ".wav"};

std::string WithBackslashes(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

FileExtend::Sprite MakeSprite(const FileExtend::Texture& texture) {
    if (texture.width <= 0 || texture.height <= 0)
        throw std::invalid_argument("the texture has no pixels");
    const engine::Vec2 size(static_cast<float>(texture.width), static_cast<float>(texture.height));
    return FileExtend::Sprite{texture, engine::Vec2(0, 0), size, engine::Vec2(0, 0)};
}

}  // namespace

void FileExtend::SetTextureDecoder(TextureDecoder decoder) {
    textureDecoder_ = std::move(decoder);
}

std::optional<fs::path> FileExtend::ResourcePath(std::string_view fileName, ResourceKind kind) {
    if (fileName.empty()) return std::nullopt;
    auto base = engine::AssetPath("Resources/" + std::string(fileName));  // refuses ".." names
    if (!base) return std::nullopt;
    std::error_code ec;
    if (fs::is_regular_file(*base, ec)) return base;
    std::span<const char* const> extensions = kTextExtensions;
    if (kind == ResourceKind::Audio) extensions = kAudioExtensions;
    for (const char* ext : extensions) {
        fs::path candidate = *base;
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

engine::Routine FileExtend::ReadResource(std::string fileName, ResourceKind kind,
                                         std::optional<std::string>& text) {
    auto path = ResourcePath(fileName, kind);
    if (!path) {
        engine::Log::Warning("[FileHelper] DOLoadRes: no resource named " + fileName);
        co_return;
    }
    auto reading = std::async(std::launch::async, [p = *path] { return engine::ReadWholeFile(p); });
    co_await engine::WaitUntil{[&reading] {
        return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }};
    text = reading.get();
}

engine::Routine FileExtend::AwaitDone(const engine::WebRequest& request) {
    co_await engine::WaitUntil{[&request] { return request.Done(); }};
}

engine::RoutineHandle FileExtend::DOLoadTexture(Result<Texture> result, std::string url) {
    return Instance()->StartCoroutine(LoadTexture(std::move(result), std::move(url)));
}

engine::RoutineHandle FileExtend::DOLoadSprite(std::string url,
                                               std::function<void(std::optional<Sprite>)> result) {
    return Instance()->StartCoroutine(LoadSprite(std::move(url), std::move(result)));
}

std::pair<std::optional<FileExtend::Texture>, FileStatus> FileExtend::DecodePicture(
    const engine::WebRequest& request, const std::string& url) {
    if (!request.Succeeded()) {
        engine::Log::Error(request.Error());
        return {std::nullopt, FileStatus::Fail};
    }
    std::optional<Texture> texture;
    std::string why = "no picture decoder is installed";
    if (textureDecoder_) {
        why = "is not a picture";
        try {
            texture = textureDecoder_(request.Body());
        } catch (const std::exception& e) {
            texture.reset();
            why += std::string(": ") + e.what();
        }
    }
    if (!texture) {
        engine::Log::Error("[FileHelper] DOLoadTexture: " + url + " " + why);
        return {std::nullopt, FileStatus::Fail};
    }
    engine::Log::Info("[FileHelper] DOLoadTexture:  " + url);
    return {std::move(texture), FileStatus::Success};
}

engine::Routine FileExtend::LoadTexture(Result<Texture> result, std::string url) {
    auto request = engine::WebRequests::Send(url);
    float lastProgress = 0;
    double stalledTime = 0;
    for (;;) {
        co_await engine::NextFrame{};
        if (request->Done()) {
            auto [texture, status] = DecodePicture(*request, url);
            request.reset();
            if (result) result(std::move(texture), status);
            co_return;
        }
        // Only a download that stands still runs into the limit, however long it takes.
        const float progress = request->Progress();
        if (progress != lastProgress) {
            stalledTime = 0;
            lastProgress = progress;
        } else {
            stalledTime += engine::Time::deltaTime();
            if (stalledTime >= kStallLimitSeconds) {
                engine::Log::Error("[FileHelper] DOLoadTexture: " + url + " TimeOut");
                request.reset();  // aborts the transfer
                if (result) result(std::nullopt, FileStatus::TimeOut);
                co_return;
            }
        }
        OnProcessChanged.Invoke(lastProgress);
    }
}

engine::Routine FileExtend::LoadSprite(std::string url,
                                       std::function<void(std::optional<Sprite>)> result) {
    std::optional<Texture> texture;
    FileStatus status = FileStatus::Fail;
    co_await LoadTexture(
        [&](std::optional<Texture> t, FileStatus s) {
            texture = std::move(t);
            status = s;
        },
        url);
    std::optional<Sprite> sprite;
    if (status == FileStatus::Success && texture) {
        try {
            sprite = MakeSprite(*texture);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("DoLoadSprite: ") + e.what());
        }
    }
    if (result) result(std::move(sprite));
}

void FileExtend::Save(const std::function<void(FileStatus)>& status, const std::string& path,
                      std::span<const std::uint8_t> fileBytes) {
    // Gives the failure with its status, or nothing once the bytes are on disk.
    auto write = [&]() -> std::optional<std::pair<FileStatus, std::string>> {
        if (path.empty()) return std::pair(FileStatus::Fail, std::string("the path is empty"));
        const fs::path file(path);
        std::error_code ec;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        if (ec) return std::pair(FileStatus::NotFound, ec.message());
        const std::string_view bytes(reinterpret_cast<const char*>(fileBytes.data()),
                                     fileBytes.size());
        if (!engine::WriteFileAtomically(file, bytes))
            return std::pair(FileStatus::NotFound, std::string("the file could not be written"));
        return std::nullopt;
    };
    std::optional<std::pair<FileStatus, std::string>> failure;
    try {
        failure = write();
    } catch (const std::exception& e) {
        failure = std::pair(FileStatus::Fail, std::string(e.what()));
    }
    const std::string shown = WithBackslashes(path);
    if (failure) {
        engine::Log::Warning("Failed To Save Data to: " + shown);
        engine::Log::Warning("Error: " + failure->second);
    } else {
        engine::Log::Info("Saved Data to: " + shown);
    }
    if (status) status(failure ? failure->first : FileStatus::Success);
}

std::string FileExtend::FileNameToPath(const std::string& fileName) {
    return (engine::DataFolder() / fileName).string();
}

void FileExtend::Delete(const std::string& path) {
    auto fail = [](const std::string& message) {
        engine::Log::Error("[WWWWHeper] + Delete: " + message);
    };
    if (path.empty()) return fail("the path is empty");
    std::error_code ec;
    const auto kind = fs::symlink_status(path, ec).type();
    if (kind == fs::file_type::not_found) return;
    if (ec) return fail(ec.message());
    if (kind == fs::file_type::directory) return fail(path + " is a folder, not a file");
    if (!fs::remove(path, ec) && ec) fail(ec.message());
}

std::string FileExtend::HideUrl(std::string_view url) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = url.find('/', from);
        parts.push_back(url.substr(from, slash - from));
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    if (parts.size() < 3) return {};
    const std::size_t n = parts.size();
    return fmt::format("{}/{}/{}", parts[n - 3], parts[n - 2], parts[n - 1]);
}

bool FileExtend::IsConnected() {
    network = engine::Services::Reachability().Kind();
    isConnected = network != engine::NetworkKind::None;
    return isConnected;
}

std::string FileExtend::NetworkType() {
    network = engine::Services::Reachability().Kind();
    switch (network) {
        case engine::NetworkKind::MobileData:
            return "Mobile";
        case engine::NetworkKind::LocalNetwork:
            return "Wifi";
        case engine::NetworkKind::None:
            break;
    }
    return "Unknow";
}

}  // namespace game
