/*
 * Tests the path of an analytics event: Enqueue takes a function that renders it, EventDelivery
 * records it in an EventJournal file and posts batches to a CollectorServer, and events leave the
 * file once they are accepted or refused for good. The journal is tested first by itself, with
 * torn, damaged and overfull files. The delivery tests then take the server or the disk away and
 * check that events are neither lost nor repeated. Tests that read the queue file at the end let
 * the delivery object go first.
 */
#include "platform/services/EventDelivery.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <set>

#include "engine/io/AtomicFile.h"
#include "platform/services/CollectorServer.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/EventJournal.h"
#include "support/HeadlessWorld.h"

using namespace std::chrono_literals;
using platform::EventDelivery;
using platform::EventJournal;

namespace {

// Reads raw bytes, newlines included. A missing file reads as an empty string, just like an empty
// one.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The backoffs of 50 to 200 ms let several retries fit into a short test. The journal name is
// fixed, so two deliveries on the same folder share one queue, as two runs of the game would.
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

// Returns a function rather than text, so the event is rendered when delivery calls it. The number
// is captured by value and stays valid after the caller's loop has moved on.
EventDelivery::Render Event(int n) {
    return [n] { return "{\"name\":\"e\",\"n\":" + std::to_string(n) + "}"; };
}

TEST(EventJournal, TornLastLineIsDroppedAndNothingElse) {
    HeadlessWorld world;
    const auto file = world.dataFolder() / "q";
    // The third line has no newline, as if writing stopped halfway through it.
    std::ofstream(file) << "{\"n\":1}\n{\"n\":2}\n{\"n\":3";
    EventJournal journal(file, 100);
    EXPECT_EQ(journal.Oldest(10), (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}"}));
    // The fragment is gone from the file too. Left there, the next append would run on from it and
    // spoil a good event.
    EXPECT_EQ(ReadFile(file), "{\"n\":1}\n{\"n\":2}\n");
    journal.Append({"{\"n\":4}"});
    EXPECT_EQ(EventJournal(file, 100).Size(), 3u);
}

TEST(EventJournal, CapacityDropsOldest) {
    HeadlessWorld world;
    const auto file = world.dataFolder() / "q";
    EventJournal journal(file, 3);
    EXPECT_EQ(journal.Append({"{\"a\":1}", "{\"b\":1}"}).dropped, 0u);
    // Two lines were there and three come in, so with room for three the oldest two, a and b, have
    // to go.
    EXPECT_EQ(journal.Append({"{\"c\":1}", "{\"d\":1}", "{\"e\":1}"}).dropped, 2u);
    EXPECT_EQ(journal.Oldest(10),
              (std::vector<std::string>{"{\"c\":1}", "{\"d\":1}", "{\"e\":1}"}));
    // A fresh load agrees with the live object, so the dropping reached the file as well.
    EXPECT_EQ(EventJournal(file, 3).Oldest(10), journal.Oldest(10));
}

// A hand-edited or half-written queue: lines that are not events are dropped and counted
// when it loads, so one bad line cannot block delivery for good.
TEST(EventJournal, DamagedLinesAreDroppedOnLoadAndHugeOnesRefused) {
    HeadlessWorld world;
    const auto file = world.dataFolder() / "q";
    // The wrapping adds 8 bytes to kMaxLineBytes, so the line is over the limit although it is
    // valid JSON.
    const std::string huge = "{\"x\":\"" + std::string(EventJournal::kMaxLineBytes, 'x') + "\"}";
    std::ofstream(file) << "{\"n\":1}\nnot json\n[1,2]\n\"text\"\n" << huge << "\n{\"n\":2}\n";
    EventJournal journal(file, 100);
    // The four are the plain text, the array, the bare string and the huge line; only JSON objects
    // count as events.
    EXPECT_EQ(journal.DroppedOnLoad(), 4u);
    EXPECT_EQ(journal.Oldest(10), (std::vector<std::string>{"{\"n\":1}", "{\"n\":2}"}));
    EXPECT_EQ(ReadFile(file), "{\"n\":1}\n{\"n\":2}\n");

    // One refused line does not take the rest of the call with it: the small event is stored,
    // making three.
    EXPECT_EQ(journal.Append({std::string(20 << 20, 'x'), "{\"n\":3}"}).refused, 1u);
    EXPECT_EQ(journal.Size(), 3u);
    // Capped by bytes as well as by lines: the oldest go first.
    const std::string big = "{\"x\":\"" + std::string(1000, 'x') + "\"}";
    // A line is 1008 bytes plus its newline, so 3 * 1009 = 3027 bytes hold three of the five, well
    // before the limit of 100 lines matters.
    EventJournal bytes(world.dataFolder() / "b", 100, 3 * (big.size() + 1));
    EXPECT_EQ(bytes.Append({big, big, big, big, big}).dropped, 2u);
    EXPECT_EQ(bytes.Size(), 3u);
}

TEST(EventDelivery, BatchesArriveAsValidJsonInOrderAndLeaveTheQueue) {
    HeadlessWorld world;
    CollectorServer server;
    {
        EventDelivery delivery(To(world.dataFolder(), server.Url()));
        for (int i = 0; i < 55; ++i) delivery.Enqueue(Event(i));
        ASSERT_TRUE(server.WaitForEvents(55, 10s));
        // The server having the events is not enough: the delivery must also handle the last
        // answer and take that batch off the queue.
        EXPECT_TRUE(delivery.WaitIdle(5s));
    }
    EXPECT_EQ(server.InvalidBodies(), 0);
    // With at most 20 events in a batch, 55 need three or more, such as 20, 20 and 15. The exact
    // number depends on how sending and queueing overlap.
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
        // The notes describe the failed attempts but must not give away the value of the key
        // header.
        for (auto& note : notes) EXPECT_EQ(note.find("test-key"), std::string::npos) << note;
    }
    EXPECT_EQ(EventJournal(world.dataFolder() / "analytics.queue", 100).Size(), 30u);

    CollectorServer server(port);
    // The port is -1 if something else took it in the meantime, and then the rest of the test
    // would prove nothing.
    ASSERT_GT(server.Port(), 0);
    // Nothing is enqueued here; the 30 events come from the journal the first delivery left, still
    // in order.
    EventDelivery next(To(world.dataFolder(), server.Url()));
    ASSERT_TRUE(server.WaitForEvents(30, 10s));
    EXPECT_EQ(server.Events().front()["n"], 0);
    EXPECT_EQ(server.Events().back()["n"], 29);
}

TEST(EventDelivery, NoAddressStillRecords) {
    HeadlessWorld world;
    {
        // Without an address there is nowhere to send, so idle here means that the events are
        // safely in the file.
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
    // Ensures the first post is stuck on the server before the frames run; otherwise they might
    // pass before any request was open.
    ASSERT_TRUE(server.WaitForHeldRequest(5s));
    // The collector sits on its answer; the game keeps logging and stepping regardless.
    for (int frame = 0; frame < 30; ++frame) {
        analytics.LogEvent("level_start", params);
        world.Step();
    }
    // Comes only after the loop, so the 30 frames must get through while the request is
    // unanswered. The first event and those 30 make the 31 awaited below.
    server.Release();
    ASSERT_TRUE(server.WaitForEvents(31, 10s));
    const auto events = server.Events();
    EXPECT_EQ(events[0]["name"], "level_start");
    EXPECT_EQ(events[0]["params"]["level"], "3");
    // Each event carries its own id, so a collector can drop one that arrives twice.
    std::set<std::string> ids;
    // A missing id reads as an empty string, which the last check rules out; equal ids would make
    // the set smaller than the list.
    for (const auto& e : events) ids.insert(e.value("id", ""));
    EXPECT_EQ(ids.size(), events.size());
    EXPECT_EQ(ids.count(""), 0u);
}

}  // namespace

// A collector that refuses bad events with 400: the batch is split, the refused events
// dropped with one note, the rest delivered once, and nothing is posted again and again.
TEST(EventDelivery, RefusedEventsAreDroppedAndTheRestDelivered) {
    HeadlessWorld world;
    CollectorServer server;
    server.RefuseEventsWith("bad");
    std::vector<std::string> notes;
    {
        EventDelivery delivery(To(world.dataFolder(), server.Url()));
        // Events 3 and 7 carry the key the server refuses, and each spoils whatever batch it is
        // in.
        for (int i = 0; i < 10; ++i)
            delivery.Enqueue(i == 3 || i == 7
                                 ? EventDelivery::Render([] { return std::string(R"({"bad":1})"); })
                                 : Event(i));
        ASSERT_TRUE(server.WaitForEvents(8, 10s));
        ASSERT_TRUE(delivery.WaitIdle(5s));
        notes = delivery.TakeNotes();
    }
    std::vector<int> delivered;
    // Refused batches were never kept, so each event here has a number.
    for (const auto& e : server.Events()) delivered.push_back(e["n"]);
    EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2, 4, 5, 6, 8, 9}));
    // Halving one batch of ten, with the smaller half first, is refused eight times: 0-9, 0-4,
    // 2-4, 3-4, 3, 5-9, 7-9 and 7.
    EXPECT_LE(server.RefusedBatches(), 8) << "a split, not a retry loop";
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("refused 2 event(s)"), std::string::npos) << notes[0];
    EXPECT_EQ(ReadFile(world.dataFolder() / "analytics.queue"), "");
}

// A data folder that refuses writes: the events stay in memory, one note says so, nothing
// claims they are queued, and they reach the file once the disk takes them again.
TEST(EventDelivery, AFailingDiskIsNotedOnceAndTheEventsWrittenLater) {
    HeadlessWorld world;
    // Atomic because the write functions may run on the delivery's thread while the test flips it;
    // shared so that the copies inside the options keep it alive.
    auto full = std::make_shared<std::atomic<bool>>(true);
    // Wraps a real write function. The result is an error text, and an empty one means success, so
    // the fault can be switched off without replacing the functions.
    const auto refuse = [full](auto real) {
        return [full, real](const std::filesystem::path& f, std::string_view b) -> std::string {
            return *full ? "No space left on device" : real(f, b);
        };
    };
    auto options = To(world.dataFolder(), "");
    options.disk.append = refuse([](const std::filesystem::path& f, std::string_view b) {
        std::ofstream(f, std::ios::app | std::ios::binary) << b;
        return std::string();
    });
    // Both ways of writing fail together; otherwise the delivery could get its events to disk by
    // the other one.
    options.disk.replace = refuse(&engine::TryWriteFileAtomically);
    const auto file = world.dataFolder() / "analytics.queue";
    {
        EventDelivery delivery(options);
        for (int i = 0; i < 5; ++i) delivery.Enqueue(Event(i));
        EXPECT_FALSE(delivery.WaitIdle(300ms)) << "not on disk, so not reported as queued";
        // These join the five still in memory. More failed writes follow, yet a single note is
        // expected for the whole trouble.
        for (int i = 5; i < 8; ++i) delivery.Enqueue(Event(i));
        std::this_thread::sleep_for(100ms);
        auto notes = delivery.TakeNotes();
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find("cannot write analytics.queue: No space left on device"),
                  std::string::npos)
            << notes[0];
        *full = false;
        // Nothing new is enqueued after the disk recovers, so the delivery has to retry by itself.
        EXPECT_TRUE(delivery.WaitIdle(5s));
        EXPECT_EQ(EventJournal(file, 100).Size(), 8u);
    }
    // Checked again after the delivery is gone: closing it must neither lose the 5 + 3 events nor
    // write them twice.
    EXPECT_EQ(EventJournal(file, 100).Size(), 8u);
}
