/*
 * Moves pictures between pixel buffers, PNG bytes and files. Saving encodes into a MemoryStream
 * through a hand-filled SDL_RWops and passes the bytes to the atomic file writer, so the file is
 * written only after encoding has succeeded. Loading goes through SDL_image, either from a path
 * into a tightly packed RGBA buffer or from bytes in memory into a surface. Pictures kept by the
 * game pass a header check before they are decoded.
 */
#include "platform/sdl/PngFile.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "platform/sdl/SdlPtr.h"

namespace platform {
namespace {

// An SDL stream that writes into a growing string, so the encoder's output can go
// through the crash-safe file writer.
struct MemoryStream {
    std::string bytes;
    std::size_t position = 0;
};

MemoryStream& StreamOf(SDL_RWops* rw) {
    return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
}

Sint64 StreamSize(SDL_RWops* rw) {
    return static_cast<Sint64>(StreamOf(rw).bytes.size());
}

// Moving past the end is allowed and leaves the string as it is until the next write; a target
// before the start gives -1 and keeps the position.
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryStream& m = StreamOf(rw);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.position)
                                          : static_cast<Sint64>(m.bytes.size());
    if (base + offset < 0) return -1;
    m.position = static_cast<std::size_t>(base + offset);
    return base + offset;
}

size_t StreamRead(SDL_RWops*, void*, size_t, size_t) {
    // The stream is for writing only; 0 tells SDL that nothing could be read.
    return 0;
}

size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    MemoryStream& m = StreamOf(rw);
    std::size_t n = size * count;
    // Grows the string only when the write passes its end. With 100 bytes held, 4 bytes written at
    // position 8 replace bytes 8 to 11 and the size stays 100; a gap left by a seek is filled with
    // zeros.
    if (m.bytes.size() < m.position + n) m.bytes.resize(m.position + n);
    std::copy_n(static_cast<const char*>(data), n, m.bytes.begin() + m.position);
    m.position += n;
    // SDL counts in objects of `size` bytes, not in bytes.
    return count;
}

int StreamClose(SDL_RWops*) {
    // Nothing to free: the MemoryStream belongs to EncodePng's stack.
    return 0;
}

// The size a PNG's header gives; none when `bytes` do not start as a PNG.
std::optional<engine::Vec2> PngSize(const std::string& bytes) {
    // The signature, then the IHDR chunk: its length, its name, width and height big-endian.
    constexpr std::string_view kStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // 24 bytes are the 16 compared here plus two 4-byte numbers, so the reads below stay inside
    // the string.
    if (bytes.size() < 24 || std::string_view(bytes).substr(0, 16) != kStart) return std::nullopt;
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Bytes 00 00 03 20 give 3 * 256 + 32 = 800. Without the cast, a byte of 0x80 or more
        // could be sign-extended and spoil the higher bits.
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint32_t width = word(16), height = word(20);
    // The format allows up to 2^31 - 1; no texture is anywhere near.
    if (width == 0 || height == 0 || width > (1u << 16) || height > (1u << 16)) return std::nullopt;
    return engine::Vec2(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

std::optional<std::string> EncodePng(const engine::PixelBuffer& pixels, const std::string& name) {
    if (pixels.Empty()) {
        engine::Log::ErrorF("Screenshot '{}' not written: nothing was read back", name);
        return std::nullopt;
    }
    // SDL only reads the pixels through this surface; it does not change them.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32,
        pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
    MemoryStream stream;
    SDL_RWops rw{};
    rw.size = StreamSize;
    rw.seek = StreamSeek;
    rw.read = StreamRead;
    rw.write = StreamWrite;
    rw.close = StreamClose;
    rw.type = SDL_RWOPS_UNKNOWN;
    rw.hidden.unknown.data1 = &stream;
    // The 0 leaves the stream open, as `rw` is a local and not SDL's to free.
    if (!surface || IMG_SavePNG_RW(surface.get(), &rw, 0) != 0) {
        engine::Log::ErrorF("Screenshot '{}' could not be encoded: {}", name, IMG_GetError());
        return std::nullopt;
    }
    return std::move(stream.bytes);
}

bool SavePng(const engine::PixelBuffer& pixels, const std::filesystem::path& path) {
    std::optional<std::string> bytes = EncodePng(pixels, path.string());
    if (!bytes) return false;
    if (path.has_parent_path()) {
        // The error code keeps a failure here from throwing; the result rests on the write below.
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    return engine::WriteFileAtomically(path, *bytes);
}

SurfacePtr DecodePicture(const std::string& bytes) {
    // SDL reads `bytes` in place without copying, which is enough because decoding ends before
    // this function returns. The 1 below has SDL_image close the stream, also on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return SurfacePtr(IMG_Load_RW(rw, 1));
}

SurfacePtr DecodeKeptPicture(const std::string& bytes) {
    // Only the header is read first, so a picture claiming 70000 pixels across is turned down
    // before a surface of that size is allocated.
    return PngSize(bytes) ? DecodePicture(bytes) : nullptr;
}

std::optional<engine::PixelBuffer> LoadPng(const std::filesystem::path& path) {
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    if (!loaded) {
        engine::Log::ErrorF("[Png] cannot read {}: {}", path.string(), IMG_GetError());
        return std::nullopt;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        engine::Log::ErrorF("[Png] cannot convert {}: {}", path.string(), SDL_GetError());
        return std::nullopt;
    }
    engine::PixelBuffer out;
    out.width = rgba->w;
    out.height = rgba->h;
    // Multiplied as size_t: 30000 x 30000 x 4 would overflow an int.
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    // Copied row by row because a surface's pitch may be wider than its pixels, while the buffer
    // has no padding.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(
            src + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row,
            out.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    return out;
}

}  // namespace platform
