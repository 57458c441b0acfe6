#pragma once
#include "engine/services/IUrlOpener.h"

namespace engine {

// Where nothing can show an address (headless runs): every call fails with a log line.
class NoUrlOpener : public IUrlOpener {
public:
    OpenUrlResult Open(std::string_view url) override;
};

}  // namespace engine
