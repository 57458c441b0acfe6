#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LocalHttpServer.h"

// A collector on 127.0.0.1 for the delivery tests: it keeps every posted batch (parsed;
// a body that is not JSON counts as invalid), and can hold its answers until released.
class CollectorServer {
public:
    // `port` 0: any free port.
    explicit CollectorServer(int port = 0);
    ~CollectorServer();

    std::string Url() const;
    // -1 when the port asked for could not be had.
    int Port() const { return server_.port(); }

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
    void Route(httplib::Server& s);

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
    LocalHttpServer server_;  // last: its handlers use the members above
};
