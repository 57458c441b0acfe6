#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
}

// A collector on 127.0.0.1 for the delivery tests: it keeps every posted batch (parsed;
// a body that is not JSON counts as invalid), and can hold its answers until released.
class CollectorServer {
public:
    // `port` 0: any free port.
    explicit CollectorServer(int port = 0);
    ~CollectorServer();

    std::string Url() const;
    int Port() const { return port_; }

    // A batch holding an event with `key` is answered 400 and not kept.
    void RefuseEventsWith(std::string key);
    // Answers wait until Release().
    void Hold();
    void Release();
    // Waits until `count` events have arrived (or the limit passes).
    bool WaitForEvents(std::size_t count, std::chrono::milliseconds limit);
    // Waits until a request is being held.
    bool WaitForHeldRequest(std::chrono::milliseconds limit);

    std::vector<nlohmann::json> Batches();
    std::vector<nlohmann::json> Events();
    int InvalidBodies();
    int RefusedBatches();
    std::vector<std::string> Headers(const std::string& name);

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<nlohmann::json> batches_;
    std::vector<std::string> headers_;
    int invalid_ = 0;
    int heldNow_ = 0;
    bool holding_ = false;
    bool stopping_ = false;
    std::string refusedKey_;
    int refusedBatches_ = 0;
};
