#include "platform/services/EventDelivery.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/CollectorServer.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/EventJournal.h"
#include "support/HeadlessWorld.h"

using namespace std::chrono_literals;
using platform::EventDelivery;
using platform::EventJournal;

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

EventDelivery::Options To(const std::filesystem::path& folder, std::string url) {
    return {.journal = folder / "analytics.queue",
            .url = std::move(url),
            .source = "analytics",
            .headers = {"X-Dev-Key: test-key"},
            .batchSize = 20,
            .firstBackoff = 50ms,
            .maxBackoff = 200ms,
            .timeoutSeconds = 5};
}

EventDelivery::Render Event(int n) {
    return [n] { return "{\"name\":\"e\",\"n\":" + std::to_string(n) + "}"; };
}

TEST(EventJournal, TornLastLineIsDroppedAndNothingElse) {
    HeadlessWorld world;
    const auto file = world.dataFolder() / "q";
    std::ofstream(file) << "{\"n\":1}\n{\"n\":2}\n{\"n\":3";
    EventJournal journal(file, 100);
    EXPECT_EQ(journal.Oldest(10), (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}"}));
    EXPECT_EQ(ReadFile(file), "{\"n\":1}\n{\"n\":2}\n");
    journal.Append({"{\"n\":4}"});
    EXPECT_EQ(EventJournal(file, 100).Size(), 3u);
}

TEST(EventJournal, CapacityDropsOldest) {
    HeadlessWorld world;
    const auto file = world.dataFolder() / "q";
    EventJournal journal(file, 3);
    EXPECT_EQ(journal.Append({"a", "b"}), 0u);
    EXPECT_EQ(journal.Append({"c", "d", "e"}), 2u);
    EXPECT_EQ(journal.Oldest(10), (std::vector<std::string>{"c", "d", "e"}));
    EXPECT_EQ(EventJournal(file, 3).Oldest(10), journal.Oldest(10));
}

TEST(EventDelivery, BatchesArriveAsValidJsonInOrderAndLeaveTheQueue) {
    HeadlessWorld world;
    CollectorServer server;
    {
        EventDelivery delivery(To(world.dataFolder(), server.Url()));
        for (int i = 0; i < 55; ++i) delivery.Enqueue(Event(i));
        ASSERT_TRUE(server.WaitForEvents(55, 10s));
        EXPECT_TRUE(delivery.WaitIdle(5s));
    }
    EXPECT_EQ(server.InvalidBodies(), 0);
    EXPECT_GE(server.Batches().size(), 3u);
    const auto events = server.Events();
    ASSERT_EQ(events.size(), 55u);
    for (int i = 0; i < 55; ++i) EXPECT_EQ(events[i]["n"], i);
    for (auto& b : server.Batches()) EXPECT_EQ(b["source"], "analytics");
    EXPECT_FALSE(server.Headers("X-Dev-Key").empty());
    EXPECT_EQ(ReadFile(world.dataFolder() / "analytics.queue"), "");
}

TEST(EventDelivery, ServerDownLosesNothingAndNextStartDelivers) {
    HeadlessWorld world;
    int port = 0;
    {
        CollectorServer probe;  // a port that was free a moment ago, now closed
        port = probe.Port();
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/collect";
    {
        EventDelivery delivery(To(world.dataFolder(), url));
        for (int i = 0; i < 30; ++i) delivery.Enqueue(Event(i));
        std::this_thread::sleep_for(300ms);  // a few refused attempts
        const auto notes = delivery.TakeNotes();
        EXPECT_FALSE(notes.empty());
        for (auto& note : notes) EXPECT_EQ(note.find("test-key"), std::string::npos) << note;
    }
    EXPECT_EQ(EventJournal(world.dataFolder() / "analytics.queue", 100).Size(), 30u);

    CollectorServer server(port);
    ASSERT_GT(server.Port(), 0);
    EventDelivery next(To(world.dataFolder(), server.Url()));
    ASSERT_TRUE(server.WaitForEvents(30, 10s));
    EXPECT_EQ(server.Events().front()["n"], 0);
    EXPECT_EQ(server.Events().back()["n"], 29);
}

TEST(EventDelivery, NoAddressStillRecords) {
    HeadlessWorld world;
    {
        EventDelivery delivery(To(world.dataFolder(), ""));
        for (int i = 0; i < 5; ++i) delivery.Enqueue(Event(i));
        EXPECT_TRUE(delivery.WaitIdle(5s));
    }
    EXPECT_EQ(EventJournal(world.dataFolder() / "analytics.queue", 100).Size(), 5u);
}

TEST(EventDelivery, SlowServerNeverHoldsTheFrame) {
    HeadlessWorld world;
    CollectorServer server;
    server.Hold();
    platform::DesktopAnalytics analytics(To(world.dataFolder(), server.Url()));
    const std::array<engine::AnalyticsParam, 1> params{{{"level", std::string("3")}}};
    analytics.LogEvent("level_start", params);
    ASSERT_TRUE(server.WaitForHeldRequest(5s));
    // The collector sits on its answer; the game keeps logging and stepping regardless.
    for (int frame = 0; frame < 30; ++frame) {
        analytics.LogEvent("level_start", params);
        world.Step();
    }
    server.Release();
    ASSERT_TRUE(server.WaitForEvents(31, 10s));
    const auto events = server.Events();
    EXPECT_EQ(events[0]["name"], "level_start");
    EXPECT_EQ(events[0]["params"]["level"], "3");
}

}  // namespace
