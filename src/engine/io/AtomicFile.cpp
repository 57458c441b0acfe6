/*
 * Replaces whole files, reads them back and moves bad ones aside. TryWriteFileAtomically does the
 * writing through POSIX calls and returns the reason for a failure as text; WriteFileAtomically
 * turns that into a log line and a bool. The temporary name depends only on the target, so two
 * writes of one file must not overlap.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    const std::string why = TryWriteFileAtomically(path, bytes);
    if (why.empty()) return true;
    Log::ErrorF("[File] cannot write {}: {}", path.string(), why);
    return false;
}

std::string TryWriteFileAtomically(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    // The error is ignored here: if the folder is still missing, the open below fails and gives
    // the reason.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    // One write may take only part of the bytes, so the loop moves on by what was accepted and
    // repeats an interrupted call. Empty content skips the loop and gives an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            if (n == 0) errno = ENOSPC;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // Kept before close, which may change errno.
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return std::strerror(err);
    }
    // Make the rename itself durable.
    if (int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".",
                         O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // An empty file is no failure: copying nothing sets failbit on `out`, not badbit on `in`, so
    // the result is an empty string.
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

bool KeepAsideAsBad(const fs::path& path) {
    fs::path bad = path;
    bad += ".bad";
    std::error_code ec;
    fs::rename(path, bad, ec);
    if (ec) {
        Log::ErrorF("[File] cannot keep {} aside: {}", path.string(), ec.message());
        return false;
    }
    Log::WarningF("[File] kept the unreadable {} as {}", path.filename().string(),
                  bad.filename().string());
    return true;
}

}  // namespace engine
