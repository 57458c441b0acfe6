#pragma once
#include <cstdint>

namespace platform {

// Keeps SDL, SDL_image and SDL_ttf initialised while any instance lives. Instances nest:
// the libraries shut down with the last one. `sdlFlags` are SDL_INIT_* subsystems this
// instance needs on top. Check ok() before using the libraries.
class SdlLibraries {
public:
    explicit SdlLibraries(std::uint32_t sdlFlags);
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    bool ok() const { return ok_; }

private:
    std::uint32_t flags_;
    bool ok_ = false;
};

}  // namespace platform
