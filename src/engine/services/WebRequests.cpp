/*
 * Keeps the installed web request service in a single slot and sends GETs through it. With the
 * slot empty, Send returns a request that has already ended, so the caller polls it like any
 * other.
 */
#include "engine/services/WebRequests.h"

namespace engine {
namespace {

// The error text should not be empty: status 0 is below 400, so the text alone makes Succeeded
// read false.
class FailedRequest final : public WebRequest {
public:
    explicit FailedRequest(std::string error) : error_(std::move(error)) {}
    bool Done() const override { return true; }
    float Progress() const override { return 1; }
    int Status() const override { return 0; }
    std::string Error() const override { return error_; }
    const std::string& Body() const override { return body_; }
    void Abort() override {}
    bool Aborted() const override { return false; }

private:
    std::string error_;
    std::string body_;
};

// Returned by reference, so Set can assign through it.
std::shared_ptr<WebRequests>& Slot() {
    static std::shared_ptr<WebRequests> service;
    return service;
}

}  // namespace

void WebRequests::Set(std::shared_ptr<WebRequests> service) {
    Slot() = std::move(service);
}

const std::shared_ptr<WebRequests>& WebRequests::Get() {
    return Slot();
}

std::unique_ptr<WebRequest> WebRequests::Send(const std::string& url) {
    if (auto& service = Slot()) return service->StartGet(url);
    return Failed("no web request service is installed");
}

std::unique_ptr<WebRequest> WebRequests::Failed(std::string error) {
    return std::make_unique<FailedRequest>(std::move(error));
}

}  // namespace engine
