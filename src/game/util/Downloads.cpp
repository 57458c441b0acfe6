/*
 * Downloads pictures over the web, keeps them as files in the data folder and hands them out as
 * sprites. LoadTexture polls a request once a frame, passes a finished one to KeepPicture for
 * checking and writing, and gives up on one that stalls. LoadSprite wraps it for callers who only
 * want a picture or none. Progress goes out through one signal shared by the session's downloads.
 */
#include "game/util/Downloads.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Time.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"
#include "game/events/Session.h"

namespace game {
namespace {

// Game time a picture download may stand still before it is given up.
constexpr double kStallLimitSeconds = 5.0;
// Where downloaded pictures are kept, under the data folder.
constexpr const char* kFolder = "downloads";

// The width and height a PNG's header gives; none for bytes that are no PNG.
std::optional<engine::Vec2> PngSize(std::string_view bytes) {
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                                '\r', '\n', 0x1A, '\n'};
    // The signature, then the header chunk: its length, "IHDR", width, height.
    if (bytes.size() < 24) return std::nullopt;
    for (std::size_t i = 0; i < kSignature.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return std::nullopt;
    // Bytes 8 to 11 hold the chunk length, 12 to 15 its type, 16 to 19 the width and 20 to 23 the
    // height, hence the minimum of 24 above.
    if (bytes.substr(12, 4) != "IHDR") return std::nullopt;
    auto word = [bytes](std::size_t at) {
        std::uint32_t v = 0;
        // The highest byte comes first: 0, 0, 1, 0 gives 256. The cast keeps bytes above 127 from
        // turning negative.
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return engine::Vec2(static_cast<float>(word(16)), static_cast<float>(word(20)));
}

// A file name of the address's own, so the same picture lands in the same file and no
// address can choose where it is written.
std::string KeptName(std::string_view url) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (char c : url) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return fmt::format("{}/{:016x}.png", kFolder, hash);
}

}  // namespace

engine::Signal<float>& Downloads::OnProcessChanged() {
    return Session<DownloadsSession>().OnProcessChanged;
}

// Holds the request by reference, so the caller must keep it alive until the wait is over.
engine::Routine Downloads::AwaitDone(const engine::WebRequest& request) {
    co_await engine::WaitUntil{[&request] { return request.Done(); }};
}

engine::RoutineHandle Downloads::DOLoadTexture(Result<engine::Sprite> result, std::string url) {
    return Instance()->StartCoroutine(LoadTexture(std::move(result), std::move(url)));
}

engine::RoutineHandle Downloads::DOLoadSprite(
    std::string url, std::function<void(std::optional<engine::Sprite>)> result) {
    return Instance()->StartCoroutine(LoadSprite(std::move(url), std::move(result)));
}

std::pair<std::optional<engine::Sprite>, FileStatus> Downloads::KeepPicture(
    const engine::WebRequest& request, const std::string& url) {
    if (!request.Succeeded()) {
        engine::Log::Error(request.Error());
        return {std::nullopt, FileStatus::Fail};
    }
    // Checked before the write, so an answer that isn't a PNG can't replace a picture kept earlier
    // under the same name.
    const std::optional<engine::Vec2> size = PngSize(request.Body());
    if (!size) {
        engine::Log::Error("[FileHelper] DOLoadTexture: " + url + " is not a picture");
        return {std::nullopt, FileStatus::Fail};
    }
    const std::string name = KeptName(url);
    if (!engine::WriteFileAtomically(engine::DataFolder() / name, request.Body())) {
        engine::Log::Error("[FileHelper] DOLoadTexture: " + url + " could not be kept");
        return {std::nullopt, FileStatus::Fail};
    }
    engine::Log::Info("[FileHelper] DOLoadTexture:  " + url);
    engine::Sprite picture = engine::Sprite::InDataFolder(name);
    picture.rect = engine::Rect{0, 0, size->x, size->y};
    return {std::move(picture), FileStatus::Success};
}

engine::Routine Downloads::LoadTexture(Result<engine::Sprite> result, std::string url) {
    auto request = engine::WebRequests::Send(url);
    float lastProgress = 0;
    double stalledTime = 0;
    for (;;) {
        // Waits before the first look, so the callback comes a frame after the start at the
        // earliest.
        co_await engine::NextFrame{};
        if (request->Done()) {
            auto [picture, status] = KeepPicture(*request, url);
            // Released before the callback, which may run for long or start another download.
            request.reset();
            if (result) result(std::move(picture), status);
            co_return;
        }
        // Only a download that stands still runs into the limit, however long it takes.
        const float progress = request->Progress();
        if (progress != lastProgress) {
            stalledTime = 0;
            lastProgress = progress;
        } else {
            // The time before the first progress counts too, as lastProgress starts at 0. Two
            // pauses of 4 s with progress between them pass; a single one of 5 s ends the
            // download.
            stalledTime += engine::Time::deltaTime();
            if (stalledTime >= kStallLimitSeconds) {
                engine::Log::Error("[FileHelper] DOLoadTexture: " + url + " TimeOut");
                request.reset();  // aborts the transfer
                if (result) result(std::nullopt, FileStatus::TimeOut);
                co_return;
            }
        }
        // Sent only while the transfer runs, so listeners can't count on a final 1.
        OnProcessChanged().Invoke(lastProgress);
    }
}

engine::Routine Downloads::LoadSprite(std::string url,
                                      std::function<void(std::optional<engine::Sprite>)> result) {
    std::optional<engine::Sprite> sprite;
    // Capturing the local by reference works because this coroutine stays suspended, with its
    // frame alive, until LoadTexture has finished.
    co_await LoadTexture(
        [&](std::optional<engine::Sprite> picture, FileStatus status) {
            if (status == FileStatus::Success) sprite = std::move(picture);
        },
        url);
    // PngSize passes on a width or height of 0 as the header gives it, so such a picture is turned
    // down here.
    if (sprite && sprite->rect && sprite->rect->Empty()) {
        engine::Log::Error("DoLoadSprite: the texture has no pixels");
        sprite.reset();
    }
    if (sprite) sprite->pivot = {0, 0};
    // Failure and timeout both arrive as none; the status goes no further.
    if (result) result(std::move(sprite));
}

std::string Downloads::HideUrl(std::string_view url) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slash = url.find('/', from);
        // Without another slash the count is huge, and substr cuts it off at the end of the text.
        parts.push_back(url.substr(from, slash - from));
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    // Keeps the last three parts: "a/b/c/d.png" gives "b/c/d.png", while "a/b" has too few and
    // gives an empty string.
    if (parts.size() < 3) return {};
    const std::size_t n = parts.size();
    return fmt::format("{}/{}/{}", parts[n - 3], parts[n - 2], parts[n - 1]);
}

}  // namespace game
