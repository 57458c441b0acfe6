#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

// An HTTP server on 127.0.0.1 for tests. It is listening by the time the constructor
// returns, so a stop can never come before its loop runs (the loop would then never hear
// it and the join would wait for ever).
class LocalHttpServer {
public:
    // `route` adds the handlers before the server listens; `port` 0: any free port.
    explicit LocalHttpServer(const std::function<void(httplib::Server&)>& route, int port = 0);
    // Stops and joins; an owner whose handlers wait on something wakes them first.
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The port it listens on, or -1 when that port could not be had.
    int port() const { return port_; }
    std::string Url(std::string_view path) const;
    // Closes the port and waits for the loop and its handlers to end; once is enough.
    void Stop();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> loopEnded_ = false;
    int port_ = -1;
};
