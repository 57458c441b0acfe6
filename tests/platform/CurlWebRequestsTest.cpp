/*
 * Drives the curl-backed request service against a local HTTP server in the same process. A test
 * starts a request, polls it with short sleeps until it is done or its progress passes a mark,
 * then reads status, body and error. The stalled route ties both sides together: the server holds
 * back each further part until the test releases it, so a transfer can be watched, aborted or
 * orphaned midway without relying on timing.
 */
#include "platform/services/CurlWebRequests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/CurlWebRequestsTestServer.h"

using platform::CurlWebRequests;
using Server = CurlWebRequestsTestServer;
using namespace std::chrono_literals;

namespace {

// Polls with short real sleeps, as the game would once a frame; false after `limit`.
template <class Pred>
bool PollUntil(Pred done, std::chrono::milliseconds limit = 5000ms) {
    // The steady clock keeps a change of the system time from stretching or cutting short the
    // wait.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

bool WaitDone(const engine::WebRequest& r) {
    return PollUntil([&r] { return r.Done(); });
}

// 1024 lies between the bodies that must pass, the picture being 285 bytes, and the 4096 bytes of
// the huge ones, which must be refused.
CurlWebRequests::Options SmallLimit() {
    CurlWebRequests::Options o;
    o.maxBodyBytes = 1024;
    return o;
}

}  // namespace

TEST(CurlWebRequests, AnswersOfTheServer) {
    Server server;
    CurlWebRequests web(SmallLimit());
    struct Case {
        const char* path;
        int status;
        const char* error;  // a part of the error text; "" for none
        std::string body;
    };
    const std::vector<Case> cases = {
        {"/record.json", 200, "", std::string(Server::kRecordJson)},
        {"/picture.bin", 200, "", Server::PictureBody(8, 4)},
        {"/empty", 200, "", ""},
        {"/redirect", 200, "", std::string(Server::kRecordJson)},
        {"/missing", 404, "HTTP error 404", "no such page"},
        {"/broken", 500, "HTTP error 500", "server fault"},
        {"/huge", 0, "larger than the limit of 1024 bytes", ""},
        {"/huge-chunked", 0, "larger than the limit of 1024 bytes", ""},
        {"/redirect-loop", 0, "redirect", ""},
        {"/redirect-file", 0, "", ""},  // refused: some error, checked below
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = web.StartGet(server.Url(c.path));
        ASSERT_TRUE(WaitDone(*r));
        EXPECT_EQ(r->Status(), c.status);
        EXPECT_FLOAT_EQ(r->Progress(), 1.f);
        EXPECT_FALSE(r->Aborted());
        EXPECT_EQ(r->Body(), c.body);
        // 404 and 500 count as failures although their bodies are still delivered. Status 0 is
        // expected where the transfer itself was refused, and then the body is empty too.
        const bool fails = c.status != 200;
        EXPECT_EQ(r->Succeeded(), !fails);
        EXPECT_EQ(r->Error().empty(), !fails) << r->Error();
        // Looking for an empty text finds it at 0, so rows with no expected text pass here and
        // rest on the check above.
        EXPECT_NE(r->Error().find(c.error), std::string::npos) << r->Error();
    }
}

TEST(CurlWebRequests, RefusesAddressesThatAreNotHttp) {
    Server server;
    CurlWebRequests web;
    // Cuts the host off and keeps the colon and port, so the ftp address below points at a port
    // where something does listen and its refusal cannot come from a closed port.
    const std::string port = server.Url("").substr(std::string("http://127.0.0.1").size());
    for (std::string url : {std::string("file:///etc/hostname"), "ftp://127.0.0.1" + port + "/",
                            std::string("not an address"), std::string()}) {
        SCOPED_TRACE(url);
        auto r = web.StartGet(url);
        ASSERT_TRUE(WaitDone(*r));
        EXPECT_FALSE(r->Succeeded());
        EXPECT_FALSE(r->Error().empty());
        EXPECT_EQ(r->Status(), 0);
        EXPECT_TRUE(r->Body().empty());
    }
}

TEST(CurlWebRequests, ReportsProgressWhileTheBodyArrives) {
    Server server;
    CurlWebRequests web;
    auto r = web.StartGet(server.Url("/stalled"));
    ASSERT_TRUE(PollUntil([&] { return r->Progress() > 0; }));
    EXPECT_FALSE(r->Done());
    // One part of 100 bytes out of 1000 has arrived, which makes 0.1.
    EXPECT_NEAR(r->Progress(), 0.1f, 1e-6);
    EXPECT_EQ(r->Status(), 0) << "no status before the end";
    EXPECT_TRUE(r->Body().empty()) << "no body before the end";

    server.ReleaseStalledPart();
    // 0.15 lies between the first part's 0.1 and the second's 0.2, so the wait ends only once the
    // second part is in.
    ASSERT_TRUE(PollUntil([&] { return r->Progress() > 0.15f; }));
    EXPECT_NEAR(r->Progress(), 0.2f, 1e-6);
    // Two parts are out already, the first unasked and the second by the release above. Counting
    // from 2 to 1000 / 100 = 10 gives the eight releases still needed.
    for (std::size_t i = 2; i < Server::kStalledSize / Server::kStalledPart; ++i)
        server.ReleaseStalledPart();
    ASSERT_TRUE(WaitDone(*r));
    EXPECT_TRUE(r->Succeeded()) << r->Error();
    EXPECT_EQ(r->Body(), std::string(Server::kStalledSize, 'x'));
}

TEST(CurlWebRequests, AbortStopsATransferAndTheServiceGoesOn) {
    Server server;
    CurlWebRequests web;
    auto r = web.StartGet(server.Url("/stalled"));
    ASSERT_TRUE(PollUntil([&] { return r->Progress() > 0; }));
    r->Abort();
    EXPECT_TRUE(r->Done());
    EXPECT_TRUE(r->Aborted());
    EXPECT_FALSE(r->Succeeded());
    EXPECT_EQ(r->Error(), "the request was aborted");
    EXPECT_TRUE(r->Body().empty());
    server.ReleaseStalledPart();  // the late bytes reach nobody

    // Dropping a request in flight aborts it too; then new requests are served as before.
    auto dropped = web.StartGet(server.Url("/stalled"));
    ASSERT_TRUE(PollUntil([&] { return dropped->Progress() > 0; }));
    dropped.reset();
    std::vector<std::unique_ptr<engine::WebRequest>> many;
    // All four are started before the first is waited for, so the service may have several in
    // flight right after two aborted transfers.
    for (int i = 0; i < 4; ++i) many.push_back(web.StartGet(server.Url("/record.json")));
    for (auto& m : many) {
        ASSERT_TRUE(WaitDone(*m));
        EXPECT_EQ(m->Body(), Server::kRecordJson);
    }
}

TEST(CurlWebRequests, ARequestOutlivingTheServiceReadsAsFailed) {
    Server server;
    // Declared outside the block so that it outlives the service, whose end has to settle the
    // transfer still under way.
    std::unique_ptr<engine::WebRequest> r;
    {
        CurlWebRequests web;
        r = web.StartGet(server.Url("/stalled"));
        ASSERT_TRUE(PollUntil([&] { return r->Progress() > 0; }));
    }
    EXPECT_TRUE(r->Done());
    EXPECT_EQ(r->Error(), "the web request service shut down");
    r->Abort();  // harmless once done
    // The shutdown settled the request first, and a later Abort() does not change how it ended.
    EXPECT_FALSE(r->Aborted());
}

TEST(WebRequests, WithNoServiceInstalledEveryRequestFailsAtOnce) {
    engine::WebRequests::Set(nullptr);
    auto r = engine::WebRequests::Send("http://127.0.0.1:1/");
    EXPECT_TRUE(r->Done());
    EXPECT_FALSE(r->Succeeded());
    EXPECT_EQ(r->Error(), "no web request service is installed");
}
