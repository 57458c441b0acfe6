#pragma once
#include <functional>

#include "engine/services/IUrlOpener.h"

namespace platform {

// Opens admitted addresses with the system's handler through SDL_OpenURL.
class SdlUrlOpener : public engine::IUrlOpener {
public:
    // Hands the address to the system; 0 on success, as SDL_OpenURL.
    using Launcher = std::function<int(const char* url)>;

    SdlUrlOpener();
    // Tests pass a launcher that records instead of opening a browser.
    explicit SdlUrlOpener(Launcher launcher) : launch_(std::move(launcher)) {}

    engine::OpenUrlResult Open(std::string_view url) override;

private:
    Launcher launch_;
};

}  // namespace platform
