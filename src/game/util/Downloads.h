#pragma once
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/scene2d/Sprite.h"
#include "engine/services/WebRequests.h"
#include "game/events/LazySingleton.h"
#include "game/util/FileStatus.h"

namespace game {

struct DownloadsSession {
    // Each frame of a picture download, its last progress 0..1.
    engine::Signal<float> OnProcessChanged;
};

// Pictures and JSON documents from the network. The routines run frame by frame on the
// one Downloads component and report once through their callback (none given: nothing is
// reported). When that component goes away mid-load, its routines end without a report
// and their web requests are aborted.
class Downloads : public LazySingleton<Downloads> {
public:
    template <class T>
    using Result = std::function<void(std::optional<T>, FileStatus)>;

    static engine::Signal<float>& OnProcessChanged();

    // Downloads a PNG picture, keeps it in the data folder under "downloads" and reports
    // it as a sprite over the whole picture. A download whose progress stands still for
    // 5 s of game time is abandoned with TimeOut.
    static engine::RoutineHandle DOLoadTexture(Result<engine::Sprite> result, std::string url);
    // As DOLoadTexture, with the sprite's pivot at (0, 0); none for a picture without
    // pixels or any failure.
    static engine::RoutineHandle DOLoadSprite(
        std::string url, std::function<void(std::optional<engine::Sprite>)> result);

    // Downloads a JSON document and reads it into a T (which has a from_json).
    template <class T>
    static engine::RoutineHandle DODownloadJson(Result<T> result, std::string url) {
        return Instance()->StartCoroutine(DownloadJson<T>(std::move(result), std::move(url)));
    }

    // The last three "/" parts of a web address, for logs; empty with fewer.
    static std::string HideUrl(std::string_view url);

private:
    template <class T>
    static engine::Routine DownloadJson(Result<T> result, std::string url);
    static engine::Routine LoadTexture(Result<engine::Sprite> result, std::string url);
    // The kept picture of a finished download, or why there is none (logged).
    static std::pair<std::optional<engine::Sprite>, FileStatus> KeepPicture(
        const engine::WebRequest& request, const std::string& url);
    static engine::Routine LoadSprite(std::string url,
                                      std::function<void(std::optional<engine::Sprite>)> result);
    static engine::Routine AwaitDone(const engine::WebRequest& request);
};

template <class T>
engine::Routine Downloads::DownloadJson(Result<T> result, std::string url) {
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
