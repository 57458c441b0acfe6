#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

#include "support/LocalHttpServer.h"

// The local HTTP server the web request tests talk to, on 127.0.0.1 at a free port.
// Routes: /record.json, /picture.bin, /flat-picture.bin (a picture with no pixels),
// /empty, /missing (404), /broken (500), /bad.json, /wrong-type.json, /huge and
// /huge-chunked (kHugeSize bytes, with and without a length), /redirect (to
// /record.json), /redirect-loop, /redirect-file (to a file: address) and /stalled, which
// sends kStalledPart bytes of kStalledSize, then one more part per ReleaseStalledPart().
class CurlWebRequestsTestServer {
public:
    static constexpr std::size_t kStalledSize = 1000;
    static constexpr std::size_t kStalledPart = 100;
    static constexpr std::size_t kHugeSize = 4096;
    static constexpr std::string_view kRecordJson = R"({"name":"paper","count":3})";

    CurlWebRequestsTestServer();
    ~CurlWebRequestsTestServer();
    CurlWebRequestsTestServer(const CurlWebRequestsTestServer&) = delete;
    CurlWebRequestsTestServer& operator=(const CurlWebRequestsTestServer&) = delete;

    std::string Url(std::string_view path) const;
    void ReleaseStalledPart();
    // "PIC <width> <height>\n" and then every byte value once.
    static std::string PictureBody(int width, int height);

private:
    void Route(httplib::Server& s);
    bool SendStalledPart(std::size_t offset, std::size_t length, std::string& chunk);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t released_ = 0;
    bool stopping_ = false;
    LocalHttpServer server_;  // last: its handlers use the members above
};
