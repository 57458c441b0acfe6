#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Signal.h"

namespace engine {

// The one owner of the data folder's files. The main thread hands over a file's finished
// bytes and goes on; a worker thread writes them crash-safely. A newer write of a file
// replaces one still waiting. A write that fails stays in memory and is tried again with
// back-off, so it reaches the disk once there is room again; reads through the writer see
// it meanwhile. Content can also be handed over unmade (a picture to encode), to be made on
// the worker, and a file can be removed; each file's changes land in the order given, and
// the writer takes waiting files in the order they were last handed over, so a list written
// after its pictures reaches the disk after them.
class DataWriter {
public:
    using Clock = std::chrono::steady_clock;
    // Writes one whole file; gives "" when the bytes are on disk, else why not. Called on
    // the worker thread.
    using WriteFn = std::function<std::string(const std::filesystem::path&, std::string_view)>;
    // Removes one file (gone already is fine); gives "" when it is gone, else why not.
    using RemoveFn = std::function<std::string(const std::filesystem::path&)>;
    // Makes a file's bytes; none when it cannot (it says why itself). May run more than
    // once, on any thread.
    using MakeFn = std::function<std::optional<std::string>()>;
    struct Options {
        WriteFn write;    // none: WriteFileAtomically's way
        RemoveFn remove;  // none: std::filesystem::remove
        std::chrono::milliseconds firstBackoff{500};
        std::chrono::milliseconds maxBackoff{30000};
    };
    // What could not be written, and why.
    struct Trouble {
        std::filesystem::path file;
        std::string why;
    };

    DataWriter();
    explicit DataWriter(Options options);
    // Writes what is waiting (one try each), then stops the worker.
    ~DataWriter();
    DataWriter(const DataWriter&) = delete;
    DataWriter& operator=(const DataWriter&) = delete;

    // The writer the game's files go through; ExchangeGlobal puts another in place (none:
    // a fresh one on the next Global) and gives back the one it replaces.
    static DataWriter& Global();
    static std::unique_ptr<DataWriter> ExchangeGlobal(std::unique_ptr<DataWriter> writer);

    // Hands over the whole new content of `file`. Any thread; never waits for a disk.
    void Write(std::filesystem::path file, std::string bytes);
    // Hands over content that `make` gives on the worker; a failed make drops the write.
    void WriteMade(std::filesystem::path file, MakeFn make);
    // Removes `file` once the changes handed over before it are done.
    void Remove(std::filesystem::path file);
    // The newest content of `file`: what waits to be written, else what is on disk; none
    // once its removal was handed over. Content not made yet is made here, on the caller.
    std::optional<std::string> Read(const std::filesystem::path& file) const;
    // Read's answer as it stands now, to be had later on any thread without this writer:
    // the waiting bytes, the waiting make, or a read of the disk; none once the file's
    // removal was handed over.
    MakeFn ReadLater(const std::filesystem::path& file) const;
    // Tries every waiting write now and waits until each was tried; true when nothing is
    // left unwritten. For quitting and tests.
    bool Flush(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // True while some handed-over content is not on disk yet.
    bool HasUnwritten() const;
    // True while a change handed over for `file` is not on disk yet.
    bool HasWaiting(const std::filesystem::path& file) const;

    // Main thread, once a frame: tells `onCannotWrite` when writes started failing (once
    // until everything is written again).
    void Publish();
    Signal<const Trouble&> onCannotWrite;

private:
    struct Waiting {
        std::string bytes;
        MakeFn make;  // bytes still to be made
        bool removal = false;
        std::uint64_t version = 0;
        bool tried = false;
    };
    void Hand(std::filesystem::path file, Waiting waiting);
    // One change to the disk, on the worker: "" when done, else why not.
    std::string Carry(const std::filesystem::path& file, Waiting& waiting);
    void Run();

    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, settled_;
    std::map<std::filesystem::path, Waiting> waiting_;
    std::uint64_t nextVersion_ = 0;
    std::chrono::milliseconds backoff_;
    Clock::time_point retryAt_{};
    bool stopping_ = false;
    bool writing_ = false;
    std::optional<Trouble> trouble_;  // the first failure of the current streak
    bool troubleTold_ = false;
    std::thread worker_;
};

}  // namespace engine
