#pragma once
#include <memory>
#include <string>

namespace engine {

// One HTTP GET on its way. The transfer runs in the background; the owner polls the
// request from the main thread, usually once a frame. Destroying the request aborts the
// transfer and releases everything it holds.
class WebRequest {
public:
    WebRequest() = default;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    virtual ~WebRequest() = default;

    // True once the transfer ended: finished, failed or aborted.
    virtual bool Done() const = 0;
    // Share of the body received so far, 0..1; 1 once done.
    virtual float Progress() const = 0;
    // The response's HTTP status; 0 until done, and when no response arrived.
    virtual int Status() const = 0;
    // Empty when the request succeeded; once done otherwise why it did not: no
    // connection, a refused address, a body over the size limit, an error status from the
    // server (400 and up), an abort.
    virtual std::string Error() const = 0;
    // The whole response body once done (the server's text for an error status); empty
    // before.
    virtual const std::string& Body() const = 0;
    // Stops a transfer that is not done yet; the request then reads as done and aborted.
    virtual void Abort() = 0;
    virtual bool Aborted() const = 0;

    bool Succeeded() const { return Done() && Error().empty() && Status() < 400; }
};

// The service that carries the game's web requests. One is installed for the whole
// program (by the application, or a test); install and read it on the main thread.
class WebRequests {
public:
    WebRequests() = default;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;
    virtual ~WebRequests() = default;

    // Starts a GET of `url` in the background and returns at once.
    virtual std::unique_ptr<WebRequest> StartGet(const std::string& url) = 0;

    // Installs the service (none: requests fail at once).
    static void Set(std::shared_ptr<WebRequests> service);
    static const std::shared_ptr<WebRequests>& Get();
    // A GET through the installed service; with none, a request that already failed.
    static std::unique_ptr<WebRequest> Send(const std::string& url);
    // A request that is done and failed with `error`, for services that cannot start one.
    static std::unique_ptr<WebRequest> Failed(std::string error);
};

}  // namespace engine
