/*
 * Tests remote tuning values from download to use, with real HTTP requests to a local server. A
 * fetched answer waits until Activate puts it in force over the defaults, and it is cached in a
 * file for a start without a server. The tests install the request service globally and take it
 * out again at the end. Bad answers, oversized ones and an oversized cache must leave the defaults
 * standing.
 */
#include "platform/services/DesktopRemoteConfig.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "engine/io/AtomicFile.h"
#include "engine/services/WebRequests.h"
#include "platform/services/CurlWebRequests.h"
#include "support/HeadlessWorld.h"
#include "support/LocalHttpServer.h"

namespace {

// Two flags, because a fetch that failed and one that has not answered yet are different results:
// done stays false when the wait runs out.
struct Answer {
    bool done = false;
    bool ok = false;
};

// Steps frames until the fetch answered.
Answer FetchWith(HeadlessWorld& world, platform::DesktopRemoteConfig& config) {
    Answer a;
    config.Fetch([&](bool ok, std::string) {
        a.done = true;
        a.ok = ok;
    });
    // At most 600 rounds with a 5 ms sleep, so it gives up after three seconds or a little more.
    // Stepping the world goes on meanwhile, and the loop ends as soon as the callback has set
    // done.
    for (int i = 0; i < 600 && !a.done; ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return a;
}

TEST(DesktopRemoteConfig, FetchedValuesAreKeptForAnOfflineStart) {
    HeadlessWorld world;
    engine::WebRequests::Set(std::make_shared<platform::CurlWebRequests>());
    LocalHttpServer server([](httplib::Server& s) {
        s.Get("/tuning", [](const httplib::Request&, httplib::Response& res) {
            // Values of three JSON types, which are read back as text: the number 45 as "45", the
            // string "0" unchanged and true as "1".
            res.set_content(R"({"time_show_ad": 45, "is_show_aoa": "0", "rating_config": true})",
                            "application/json");
        });
    });
    const std::string url = server.Url("/tuning");

    const auto cache = world.dataFolder() / "remote_config.json";
    {
        platform::DesktopRemoteConfig config(url, cache);
        config.SetDefaults({{"time_show_ad", "30"}, {"force_step", "1"}});
        const Answer a = FetchWith(world, config);
        ASSERT_TRUE(a.done);
        EXPECT_TRUE(a.ok);
        EXPECT_EQ(config.GetString("time_show_ad"), "30") << "not active before Activate";
        config.Activate();
        EXPECT_EQ(config.GetString("time_show_ad"), "45");
        EXPECT_EQ(config.GetString("rating_config"), "1");
        // The answer does not mention this key, so its default stays.
        EXPECT_EQ(config.GetString("force_step"), "1");
    }
    server.Stop();

    // Next start: the server is gone, the last good answer is in force.
    platform::DesktopRemoteConfig offline(url, cache);
    const Answer a = FetchWith(world, offline);
    EXPECT_TRUE(a.done);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(offline.GetString("time_show_ad"), "45");
    EXPECT_EQ(offline.GetString("is_show_aoa"), "0");
    engine::WebRequests::Set(nullptr);
}

TEST(DesktopRemoteConfig, AnswersThatAreNotObjectsAreRefused) {
    EXPECT_FALSE(platform::DesktopRemoteConfig::Parse("[1,2]"));
    EXPECT_FALSE(platform::DesktopRemoteConfig::Parse("{broken"));
    // Numbers become text, null is left out as if the key were absent, and strings stay as they
    // are.
    auto values = platform::DesktopRemoteConfig::Parse(R"({"a": 1.5, "b": null, "c": "x"})");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->at("a"), "1.5");
    EXPECT_FALSE(values->contains("b"));
    EXPECT_EQ(values->at("c"), "x");
}

}  // namespace

// A 12 MB answer (valid JSON, but no tuning answer of ours) is refused with one line and
// never parsed or cached; an oversized cache from an older run is refused at start too.
TEST(DesktopRemoteConfig, AnswersOverTheSizeLimitAreRefused) {
    HeadlessWorld world;
    engine::WebRequests::Set(std::make_shared<platform::CurlWebRequests>());
    // The padding alone is 12 * 1024 * 1024 bytes against a limit of 65536. The 99 in front would
    // show up in place of the default 30 if the answer were taken.
    std::string huge = R"({"time_show_ad": 99, "pad": ")" + std::string(12 << 20, 'x') + "\"}";
    LocalHttpServer server([&huge](httplib::Server& s) {
        s.Get("/tuning", [&huge](const httplib::Request&, httplib::Response& res) {
            res.set_content(huge, "application/json");
        });
    });

    const auto cache = world.dataFolder() / "remote_config.json";
    {
        platform::DesktopRemoteConfig config(server.Url("/tuning"), cache);
        config.SetDefaults({{"time_show_ad", "30"}});
        const Answer a = FetchWith(world, config);
        ASSERT_TRUE(a.done);
        EXPECT_FALSE(a.ok);
        // After a failed fetch there is nothing new to put in force, so the default must survive
        // this call.
        config.Activate();
        EXPECT_EQ(config.GetString("time_show_ad"), "30");
        EXPECT_EQ(world.logs().Containing("over the 65536 allowed").size(), 1u);
    }
    server.Stop();
    EXPECT_FALSE(HeadlessWorld::OnDisk(cache)) << "nothing cached";

    // Puts the same text where the cache belongs, so the next object meets it at construction
    // rather than through a fetch; its address is empty.
    ASSERT_TRUE(engine::WriteFileAtomically(cache, huge));
    platform::DesktopRemoteConfig again("", cache);
    again.SetDefaults({{"time_show_ad", "30"}});
    EXPECT_EQ(again.GetString("time_show_ad"), "30");
    EXPECT_EQ(world.logs().Containing("remote_config.json is damaged").size(), 1u);
    engine::WebRequests::Set(nullptr);
}
