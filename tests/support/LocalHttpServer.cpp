#include "support/LocalHttpServer.h"

#include <httplib.h>

#include <chrono>

LocalHttpServer::LocalHttpServer(const std::function<void(httplib::Server&)>& route, int port)
    : server_(std::make_unique<httplib::Server>()) {
    server_->set_keep_alive_max_count(1);  // one request per connection: a quick stop
    route(*server_);
    if (port == 0)
        port_ = server_->bind_to_any_port("127.0.0.1");
    else
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    if (port_ <= 0) {
        port_ = -1;
        return;
    }
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        loopEnded_ = true;
    });
    // The loop ends at once when listening fails; then there is nothing to stop.
    while (!server_->is_running() && !loopEnded_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
    Stop();
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalHttpServer::Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}
