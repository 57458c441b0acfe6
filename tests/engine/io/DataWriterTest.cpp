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
