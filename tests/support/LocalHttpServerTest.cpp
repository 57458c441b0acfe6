#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace {

void NoRoutes(httplib::Server&) {}

// A server stopped the moment it was made must still stop: its loop is running by then.
TEST(LocalHttpServer, StopsRightAfterItStarts) {
    for (int i = 0; i < 50; ++i) {
        LocalHttpServer server(NoRoutes);
        ASSERT_GT(server.port(), 0);
    }
}

TEST(LocalHttpServer, AnswersUntilStopped) {
    LocalHttpServer server([](httplib::Server& s) {
        s.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("pong", "text/plain");
        });
    });
    httplib::Client client("127.0.0.1", server.port());
    auto answer = client.Get("/ping");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "pong");

    server.Stop();
    server.Stop();  // once is enough; twice does no harm
    EXPECT_FALSE(client.Get("/ping"));
}

}  // namespace
