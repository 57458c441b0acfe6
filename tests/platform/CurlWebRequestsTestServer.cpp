/*
 * Sets up the routes the web request tests call and lets a test hold one answer back. Route()
 * registers fixed answers, a body sent without a length, redirects and the stalled answer, whose
 * provider calls SendStalledPart() for each piece. That call blocks a server thread on changed_
 * until ReleaseStalledPart() has raised released_ far enough or the destructor has set stopping_.
 * mutex_ guards both values, and each change is followed by a notify so that the waiting thread
 * looks again.
 */
#include "platform/CurlWebRequestsTestServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

CurlWebRequestsTestServer::CurlWebRequestsTestServer()
    : server_([this](httplib::Server& s) { Route(s); }) {}

// The flag and the notify come before Stop(), because a handler still waiting in SendStalledPart()
// would otherwise hold its thread for up to 20 seconds.
CurlWebRequestsTestServer::~CurlWebRequestsTestServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_.Stop();
}

std::string CurlWebRequestsTestServer::Url(std::string_view path) const {
    return server_.Url(path);
}

void CurlWebRequestsTestServer::ReleaseStalledPart() {
    {
        std::lock_guard lock(mutex_);
        ++released_;
    }
    changed_.notify_all();
}

std::string CurlWebRequestsTestServer::PictureBody(int width, int height) {
    // A PNG's signature and header chunk, then every byte value once.
    std::string body = "\x89PNG\r\n\x1a\n";
    // The length is given because the text begins with zero bytes, which would end a plain C
    // string at once. Four bytes hold the chunk's length, 13, and four its name.
    body += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores both sizes with the highest byte first, so a width of 8 goes out as 0 0 0 8.
    for (int value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            body.push_back(static_cast<char>((value >> shift) & 0xFF));
    // The explicit 5 keeps the trailing zeros, and 4 + 4 + 5 makes the 13 bytes announced above.
    body += std::string("\x08\x06\0\0\0", 5);
    // With zero and the line end characters among them, the 256 values show whether a body passes
    // through unchanged as binary data.
    for (int b = 0; b < 256; ++b) body.push_back(static_cast<char>(b));
    return body;
}

bool CurlWebRequestsTestServer::SendStalledPart(std::size_t offset, std::size_t length,
                                                std::string& chunk) {
    // The number of a part is also the count of releases it needs: offset 0 gives part 0, which
    // goes at once, and offset 100 gives part 1, which waits for the first release.
    const std::size_t part = offset / kStalledPart;
    std::unique_lock lock(mutex_);
    // Bounded, so a test that never releases cannot hold the server for long.
    const bool go = changed_.wait_for(lock, std::chrono::seconds(20),
                                      [&] { return stopping_ || released_ >= part; });
    // False makes the provider give up, which ends the answer short of its announced length.
    if (!go || stopping_) return false;
    chunk.assign(std::min(kStalledPart, length), 'x');
    return true;
}

void CurlWebRequestsTestServer::Route(httplib::Server& s) {
    using httplib::Request;
    using httplib::Response;
    // The handler runs long after this call has returned, so it keeps its own copies of status and
    // body. Only the pointer is kept for type, which therefore has to be a literal or other text
    // that outlives the server.
    auto text = [&s](const std::string& path, int status, std::string body, const char* type) {
        s.Get(path, [status, body, type](const Request&, Response& res) {
            res.status = status;
            res.set_content(body, type);
        });
    };
    text("/record.json", 200, std::string(kRecordJson), "application/json");
    text("/picture.bin", 200, PictureBody(8, 4), "application/octet-stream");
    text("/flat-picture.bin", 200, PictureBody(0, 4), "application/octet-stream");
    text("/empty", 200, "", "application/json");
    text("/missing", 404, "no such page", "text/plain");
    text("/broken", 500, "server fault", "text/plain");
    text("/bad.json", 200, R"({"name": )", "application/json");
    text("/wrong-type.json", 200, R"({"name": 5, "count": "three"})", "application/json");
    text("/huge", 200, std::string(kHugeSize, 'h'), "application/octet-stream");

    s.Get("/huge-chunked", [](const Request&, Response& res) {
        res.set_chunked_content_provider("application/octet-stream",
                                         [](std::size_t offset, httplib::DataSink& sink) {
                                             if (offset >= kHugeSize) {
                                                 sink.done();
                                                 return true;
                                             }
                                             // At 512 bytes a call the end comes after eight
                                             // calls. No length is announced, so a client with a
                                             // limit can notice the size only by counting what
                                             // arrives.
                                             const std::string chunk(512, 'c');
                                             return sink.write(chunk.data(), chunk.size());
                                         });
    });
    s.Get("/stalled", [this](const Request&, Response& res) {
        res.set_content_provider(
            kStalledSize, "application/octet-stream",
            [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                std::string chunk;
                if (!SendStalledPart(offset, length, chunk)) return false;
                return sink.write(chunk.data(), chunk.size());
            });
    });
    auto redirect = [&s](const std::string& path, const std::string& to) {
        s.Get(path, [to](const Request&, Response& res) { res.set_redirect(to); });
    };
    redirect("/redirect", "/record.json");
    redirect("/redirect-loop", "/redirect-loop");
    redirect("/redirect-file", "file:///etc/hostname");
}
