/*
 * Stores pictures as PNG files and copies them to the user's pictures folder, leaving the slow
 * work to the data writer. Keep queues the encoding of a pixel buffer; Share queues a copy of a
 * kept file under a free, cleaned name. Both return before the file is written, so Share also has
 * to look at writes still waiting, for its source as well as for its target.
 */
#include "platform/services/DesktopPictures.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/DataWriter.h"
#include "platform/sdl/PngFile.h"

namespace platform {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFolder = "Pagecraft";

// Letters, digits, '-' and '_' of `name`, so that it cannot reach another folder.
std::string SafeFileName(std::string_view name) {
    // Replaces byte by byte: "a/b.c" becomes "a_b_c", and a letter of two UTF-8 bytes becomes two
    // underscores. An empty name gives "page".
    std::string out;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        out += plain ? c : '_';
    }
    return out.empty() ? std::string("page") : out;
}
}  // namespace

fs::path DesktopPictures::PicturesFolder(const char* xdgPictures, const char* home,
                                         const fs::path& fallback) {
    // An unset, empty or relative value falls through to the next choice, so the result does not
    // depend on the working directory unless `fallback` does.
    if (xdgPictures && *xdgPictures && fs::path(xdgPictures).is_absolute())
        return fs::path(xdgPictures) / kFolder;
    if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / "Pictures" / kFolder;
    return fallback / "Pictures" / kFolder;
}

// True means the write was queued, not that the file exists yet.
bool DesktopPictures::Keep(std::shared_ptr<const engine::PixelBuffer> pixels, int shrink,
                           const fs::path& path) {
    if (!pixels || pixels->Empty()) {
        engine::Log::Error("[Pictures] " + path.filename().string() + " has no pixels to keep");
        return false;
    }
    // The lambda shares ownership of the pixels, which keeps them alive until the worker encodes
    // them. A shrink of 1 or less keeps the full size.
    engine::DataWriter::Global().WriteMade(path, [pixels, shrink, name = path.string()] {
        return shrink > 1 ? EncodePng(engine::Downscale(*pixels, shrink), name)
                          : EncodePng(*pixels, name);
    });
    return true;
}

engine::SharedPicture DesktopPictures::Share(const fs::path& kept, std::string_view name) {
    engine::DataWriter& writer = engine::DataWriter::Global();
    std::error_code ec;
    // A picture still in the queue counts as kept. With the error code, a failing lookup reads as
    // absent instead of throwing.
    if (!writer.HasWaiting(kept) && !fs::exists(kept, ec)) {
        engine::Log::Error("[Pictures] " + kept.filename().string() + " is not kept");
        return {};
    }
    const fs::path folder =
        PicturesFolder(std::getenv("XDG_PICTURES_DIR"), std::getenv("HOME"), engine::DataFolder());
    const std::string base = SafeFileName(name);
    // Asking the queue too keeps two quick shares from choosing the same name before the first is
    // on disk.
    auto taken = [&writer](const fs::path& path) {
        std::error_code ec;
        return writer.HasWaiting(path) || fs::exists(path, ec);
    };
    fs::path path = folder / (base + ".png");
    // Tries "base.png", then "base-2.png" up to "base-99.png". When all of these are taken, n
    // reaches 100 and the share is given up.
    for (int n = 2; taken(path); ++n) {
        if (n == 100) {
            engine::Log::Error("[Pictures] too many pictures named " + base);
            return {};
        }
        path = folder / (base + "-" + std::to_string(n) + ".png");
    }
    // A copy of the kept file's bytes, taken on the worker: the kept picture may still be
    // waiting to be encoded.
    writer.WriteMade(path, [&writer, kept]() {
        std::optional<std::string> bytes = writer.Read(kept);
        if (!bytes)
            engine::Log::Error("[Pictures] " + kept.filename().string() + " cannot be read");
        return bytes;
    });
    // Logged once the copy is queued; a kept file that cannot be read later shows up only in the
    // worker's log line.
    engine::Log::Info("[Pictures] saved " + path.string());
    return {true, folder.string()};
}

}  // namespace platform
