/*
 * Finds built-in resources by name, reads them without holding up the frame, and keeps the last
 * reachability reading. A load starts in the header's LoadRes, which awaits ReadResource; that
 * asks ResourcePath for the file and fills the caller's text. Finding no file leaves the text
 * empty, which LoadRes reports as NotFound.
 */
#include "game/util/FileExtend.h"

#include <chrono>
#include <future>
#include <span>
#include <system_error>

#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"
#include "engine/services/Services.h"
#include "game/events/Session.h"

namespace game {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTextExtensions[] = {".txt", ".json", ".bytes"};
constexpr const char* kAudioExtensions[] = {".ogg", ".wav"};

// The reachability last read.
struct ReachabilitySession {
    bool isConnected = false;
    engine::NetworkKind network = engine::NetworkKind::None;
};

}  // namespace

bool& FileExtend::isConnected() {
    return Session<ReachabilitySession>().isConnected;
}

engine::NetworkKind& FileExtend::network() {
    return Session<ReachabilitySession>().network;
}

std::optional<fs::path> FileExtend::ResourcePath(std::string_view fileName, ResourceKind kind) {
    if (fileName.empty()) return std::nullopt;
    auto base = engine::AssetPath("Resources/" + std::string(fileName));  // refuses ".." names
    if (!base) return std::nullopt;
    std::error_code ec;
    // The exact name wins over the endings. The error_code overload gives false instead of
    // throwing when the file can't be examined.
    if (fs::is_regular_file(*base, ec)) return base;
    std::span<const char* const> extensions = kTextExtensions;
    if (kind == ResourceKind::Audio) extensions = kAudioExtensions;
    for (const char* ext : extensions) {
        fs::path candidate = *base;
        // Appends an ending rather than replacing one: "a.b" is tried as "a.b.txt".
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
    // launch::async matters: a deferred task would never become ready under the zero-second
    // polling below. The future's destructor waits for the read, so ending the routine early
    // blocks until the read is done.
    auto reading = std::async(std::launch::async, [p = *path] { return engine::ReadWholeFile(p); });
    co_await engine::WaitUntil{[&reading] {
        return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }};
    text = reading.get();
}

// Asks the platform anew on each call; network() and isConnected() by themselves just give the
// kept values.
bool FileExtend::IsConnected() {
    network() = engine::Services::Reachability().Kind();
    isConnected() = network() != engine::NetworkKind::None;
    return isConnected();
}

std::string FileExtend::NetworkType() {
    network() = engine::Services::Reachability().Kind();
    switch (network()) {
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
