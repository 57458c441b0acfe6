#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "engine/services/WebRequests.h"

namespace platform {

// Web requests over libcurl. One worker thread drives every transfer, so the main
// thread only ever polls. Only http and https are spoken, certificates and host names
// are checked, redirects are followed a few times, and a body over the size limit fails
// the request instead of filling memory.
class CurlWebRequests final : public engine::WebRequests {
public:
    struct Options {
        std::size_t maxBodyBytes = std::size_t{32} << 20;
        long maxRedirects = 5;
        long connectTimeoutSeconds = 20;
        // A transfer that moves no byte for this long fails; the game's own stall rules
        // are usually shorter, this keeps a forgotten request from hanging for ever.
        long stallTimeoutSeconds = 60;
    };

    CurlWebRequests();
    explicit CurlWebRequests(Options options);
    // Stops the worker; requests still held read as done with an error.
    ~CurlWebRequests() override;

    std::unique_ptr<engine::WebRequest> StartGet(const std::string& url) override;

    struct Worker;

private:
    Options options_;
    std::shared_ptr<Worker> worker_;
    std::thread thread_;
};

}  // namespace platform
