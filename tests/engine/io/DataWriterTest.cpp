#include "engine/io/DataWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A disk the test can fill up: every write is counted, and refused while `full`.
struct FakeDisk {
    std::mutex mutex;
    std::map<fs::path, std::string> files;
    std::vector<std::string> written;  // every content that reached the disk, in order
    std::atomic<int> attempts{0};
    std::atomic<bool> full{false};

    DataWriter::Options Options(std::chrono::milliseconds firstBackoff = 20ms) {
        return {.write = [this](const fs::path& file, std::string_view bytes) -> std::string {
                    ++attempts;
                    if (full) return "No space left on device";
                    std::lock_guard lock(mutex);
                    files[file] = std::string(bytes);
                    written.emplace_back(bytes);
                    return {};
                },
                .firstBackoff = firstBackoff,
                .maxBackoff = 200ms};
    }
    std::string File(const fs::path& file) {
        std::lock_guard lock(mutex);
        return files[file];
    }
};

}  // namespace

TEST(DataWriter, WritesOffTheCallerAndANewerContentReplacesAQueuedOne) {
    FakeDisk disk;
    disk.full = true;  // nothing gets through while the queue fills
    DataWriter writer(disk.Options(1h));
    writer.Write("save.gd", "one");
    ASSERT_FALSE(writer.Flush(5s));
    writer.Write("save.gd", "two");
    writer.Write("save.gd", "three");
    writer.Write("prefs.json", "p");
    EXPECT_EQ(writer.Read("save.gd"), "three") << "a read sees what waits";
    disk.full = false;
    EXPECT_TRUE(writer.Flush(5s));
    EXPECT_EQ(disk.File("save.gd"), "three");
    EXPECT_EQ(disk.File("prefs.json"), "p");
    EXPECT_EQ(std::count(disk.written.begin(), disk.written.end(), "two"), 0) << "coalesced";
    EXPECT_FALSE(writer.HasUnwritten());
}

TEST(DataWriter, AFullDiskIsRetriedWithBackOffToldOnceAndWrittenWhenSpaceReturns) {
    FakeDisk disk;
    disk.full = true;
    std::vector<std::string> told;
    {
        DataWriter writer(disk.Options(20ms));
        auto listening = writer.onCannotWrite.AddListener(
            [&](const DataWriter::Trouble& t) { told.push_back(t.file.string() + ": " + t.why); });
        writer.Write("save.gd", "progress");
        // A second of frames: back-off doubles from 20 ms to 200 ms, so about eight tries,
        // not sixty.
        for (int frame = 0; frame < 60; ++frame) {
            writer.Publish();
            std::this_thread::sleep_for(16ms);
        }
        EXPECT_GE(disk.attempts, 2);
        EXPECT_LE(disk.attempts, 12);
        EXPECT_EQ(told, std::vector<std::string>{"save.gd: No space left on device"});
        EXPECT_TRUE(writer.HasWaiting("save.gd"));

        disk.full = false;  // no new write: the waiting one goes out by itself
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (writer.HasUnwritten() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        EXPECT_EQ(disk.File("save.gd"), "progress");

        disk.full = true;  // a new spell of trouble is told again
        writer.Write("save.gd", "more");
        writer.Flush(5s);
        writer.Publish();
        EXPECT_EQ(told.size(), 2u);
        disk.full = false;
    }
    EXPECT_EQ(disk.File("save.gd"), "more") << "stopping writes what waits";
}

// A picture handed over unmade is made on the worker; a read meanwhile makes it itself. A
// removal lands after the writes handed over before it, and the disk sees the files in
// the order they were last handed over.
TEST(DataWriter, MadeContentAndRemovalsLandInTheOrderHandedOver) {
    FakeDisk disk;
    std::vector<std::string> removed;
    DataWriter::Options options = disk.Options(1h);
    options.remove = [&](const fs::path& file) -> std::string {
        if (disk.full) return "Read-only file system";
        std::lock_guard lock(disk.mutex);
        disk.written.push_back("-" + file.string());
        removed.push_back(file.string());
        disk.files.erase(file);
        return {};
    };
    std::atomic<int> made{0};
    disk.full = true;  // everything waits until the test has handed it all over
    DataWriter writer(options);
    writer.Write("z-old.png", "old");
    writer.WriteMade("b-new.png", [&]() -> std::optional<std::string> {
        ++made;
        return "new";
    });
    writer.WriteMade("c-broken.png", [] { return std::optional<std::string>(); });
    writer.Write("a-list.json", "lists b-new");
    writer.Remove("z-old.png");
    EXPECT_EQ(writer.Read("b-new.png"), "new") << "a read sees what is not made yet";
    EXPECT_EQ(writer.Read("z-old.png"), std::nullopt) << "removal handed over";
    EXPECT_TRUE(writer.HasWaiting("z-old.png"));

    disk.full = false;
    EXPECT_TRUE(writer.Flush(5s)) << "what cannot be made is dropped, not retried";
    EXPECT_EQ(disk.File("b-new.png"), "new");
    EXPECT_EQ(removed, std::vector<std::string>{"z-old.png"});
    EXPECT_EQ(disk.written.back(), "-z-old.png");
    const auto at = [&](const std::string& what) {
        return std::find(disk.written.begin(), disk.written.end(), what) - disk.written.begin();
    };
    EXPECT_LT(at("new"), at("lists b-new")) << "the list after its picture";
    EXPECT_EQ(std::count(disk.written.begin(), disk.written.end(), "old"), 0) << "coalesced";
    EXPECT_LE(made, 2) << "made once by the worker, once by the read, not again on retry";
}
