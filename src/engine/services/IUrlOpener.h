#pragma once
#include <string>
#include <string_view>

namespace engine {

struct OpenUrlResult {
    bool opened = false;
    std::string error;  // why not, when not opened
    explicit operator bool() const { return opened; }
};

// Hands a web or mail address to the system's browser or mail program. Implementations
// open only what UrlPolicy admits.
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual OpenUrlResult Open(std::string_view url) = 0;
};

}  // namespace engine
