/*
 * Queues file changes in memory and carries them out on one worker thread. Write, WriteMade and
 * Remove all go through Hand, which stores the newest change per file in waiting_ under mutex_ and
 * wakes the worker. Run copies the due entries, lets Carry do the slow work without the lock, then
 * erases the entries that succeeded and marks those that failed for a later try. Reads look in
 * waiting_ before the disk, and Publish passes the first failure on to the main thread.
 */
#include "engine/io/DataWriter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/io/AtomicFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::unique_ptr<DataWriter>& GlobalSlot() {
    static std::unique_ptr<DataWriter> writer;
    return writer;
}

}  // namespace

DataWriter::DataWriter() : DataWriter(Options{}) {}

DataWriter::DataWriter(Options options)
    : options_(std::move(options)), backoff_(options_.firstBackoff) {
    if (!options_.write) options_.write = &TryWriteFileAtomically;
    if (!options_.remove)
        options_.remove = [](const fs::path& file) {
            std::error_code ec;
            fs::remove(file, ec);
            return ec ? ec.message() : std::string();
        };
    // Started last, when the options have their defaults and the members that Run uses are built.
    worker_ = std::thread([this] { Run(); });
}

DataWriter::~DataWriter() {
    Flush();
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between its check of stopping_ and its
        // wait.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

DataWriter& DataWriter::Global() {
    auto& slot = GlobalSlot();
    if (!slot) slot = std::make_unique<DataWriter>();
    return *slot;
}

// The replaced writer goes to the caller; destroying it flushes what it still holds.
std::unique_ptr<DataWriter> DataWriter::ExchangeGlobal(std::unique_ptr<DataWriter> writer) {
    return std::exchange(GlobalSlot(), std::move(writer));
}

void DataWriter::Write(fs::path file, std::string bytes) {
    Hand(std::move(file), Waiting{.bytes = std::move(bytes)});
}

void DataWriter::WriteMade(fs::path file, MakeFn make) {
    Hand(std::move(file), Waiting{.make = std::move(make)});
}

void DataWriter::Remove(fs::path file) {
    Hand(std::move(file), Waiting{.removal = true});
}

void DataWriter::Hand(fs::path file, Waiting waiting) {
    {
        std::lock_guard lock(mutex_);
        // The version tells Run whether an entry was replaced while its older content was being
        // written. The fresh entry also starts untried, so it does not wait for a retry time.
        waiting.version = ++nextVersion_;
        waiting_[std::move(file)] = std::move(waiting);
    }
    wake_.notify_one();
}

std::optional<std::string> DataWriter::Read(const fs::path& file) const {
    MakeFn make;
    {
        std::lock_guard lock(mutex_);
        if (auto it = waiting_.find(file); it != waiting_.end()) {
            if (it->second.removal) return std::nullopt;
            if (!it->second.make) return it->second.bytes;
            make = it->second.make;
        }
    }
    // The make and the disk read run outside the lock, so a slow one does not hold up the worker
    // or other callers.
    return make ? make() : ReadWholeFile(file);
}

DataWriter::MakeFn DataWriter::ReadLater(const fs::path& file) const {
    std::lock_guard lock(mutex_);
    if (auto it = waiting_.find(file); it != waiting_.end()) {
        if (it->second.removal) return nullptr;
        if (it->second.make) return it->second.make;
        // The function owns a copy of the bytes, so it still works after the entry is written or
        // the writer is gone.
        return [bytes = it->second.bytes]() -> std::optional<std::string> { return bytes; };
    }
    return [file] { return ReadWholeFile(file); };
}

bool DataWriter::Flush(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // Marks failed entries as untried, so the worker takes them at once and does not wait for
    // retryAt_.
    for (auto& [file, w] : waiting_) w.tried = false;
    wake_.notify_one();
    settled_.wait_for(lock, limit, [this] {
        return !writing_ && std::all_of(waiting_.begin(), waiting_.end(),
                                        [](const auto& entry) { return entry.second.tried; });
    });
    // False when an entry failed its try or the time limit ran out; such entries stay in waiting_.
    return waiting_.empty();
}

bool DataWriter::HasUnwritten() const {
    std::lock_guard lock(mutex_);
    return !waiting_.empty();
}

bool DataWriter::HasWaiting(const fs::path& file) const {
    std::lock_guard lock(mutex_);
    return waiting_.contains(file);
}

void DataWriter::Publish() {
    std::optional<Trouble> news;
    {
        std::lock_guard lock(mutex_);
        if (trouble_ && !troubleTold_) {
            troubleTold_ = true;
            news = trouble_;
        }
    }
    // Called after the lock is released, so a listener may use this writer without deadlocking on
    // mutex_.
    if (news) onCannotWrite.Invoke(*news);
}

// Called without the lock and given the batch's own copy of the entry. It takes the lock only to
// store made bytes back, and only if the version shows that no newer change replaced the entry.
std::string DataWriter::Carry(const fs::path& file, Waiting& waiting) {
    if (waiting.removal) return options_.remove(file);
    if (waiting.make) {
        std::optional<std::string> made = waiting.make();
        if (!made) return "could not be made";
        waiting.bytes = std::move(*made);
        // A cleared make also tells Run that the making worked, so a failure after this is one of
        // writing and is retried.
        waiting.make = nullptr;
        // Reads from now on take the made bytes instead of making them again.
        std::lock_guard lock(mutex_);
        if (auto it = waiting_.find(file);
            it != waiting_.end() && it->second.version == waiting.version) {
            it->second.bytes = waiting.bytes;
            it->second.make = nullptr;
        }
    }
    return options_.write(file, waiting.bytes);
}

void DataWriter::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        // New content is written at once; content that failed waits for its retry time.
        const bool retryDue = Clock::now() >= retryAt_;
        std::vector<std::pair<fs::path, Waiting>> batch;
        for (const auto& [file, w] : waiting_)
            if (!w.tried || retryDue) batch.emplace_back(file, w);
        // The map is ordered by path, so the batch is sorted by hand-over: a picture with version
        // 5 is written before a list with version 6, whatever their names.
        std::sort(batch.begin(), batch.end(),
                  [](const auto& a, const auto& b) { return a.second.version < b.second.version; });
        // Nothing is due, so each waiting entry has had its try and Flush can be told. Entries
        // that failed keep the wait bounded by their retry time; a wake-up without new work only
        // goes round the loop again.
        if (batch.empty()) {
            settled_.notify_all();
            if (stopping_) return;
            if (waiting_.empty())
                wake_.wait(lock);
            else
                wake_.wait_until(lock, retryAt_);
            continue;
        }
        writing_ = true;
        lock.unlock();
        std::vector<std::string> whys;
        whys.reserve(batch.size());
        for (auto& [file, w] : batch) whys.push_back(Carry(file, w));
        lock.lock();
        writing_ = false;

        std::optional<Trouble> failed;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            auto it = waiting_.find(batch[i].first);
            // If version 5 arrived while version 4 was being written, the result for 4 is dropped,
            // and 5 stays untried for the next round.
            if (it == waiting_.end() || it->second.version != batch[i].second.version) continue;
            // Still unmade after its try: the make failed, and there is nothing to write.
            const bool unmakeable = batch[i].second.make != nullptr;
            if (whys[i].empty() || unmakeable) {
                waiting_.erase(it);
            } else {
                it->second.bytes = std::move(batch[i].second.bytes);  // made: not made again
                it->second.make = nullptr;
                it->second.tried = true;
                if (!failed) failed = Trouble{batch[i].first, whys[i]};
            }
        }
        if (failed) {
            // Only the first failure of a streak is kept. With the default options the waits grow
            // from 500 ms to 1000, 2000 and so on, up to 30000.
            if (!trouble_) trouble_ = std::move(failed);
            retryAt_ = Clock::now() + backoff_;
            backoff_ = std::min(backoff_ * 2, options_.maxBackoff);
        } else if (waiting_.empty()) {
            // Reset only once nothing is waiting, so one file succeeding while another still fails
            // does not cause a second report.
            backoff_ = options_.firstBackoff;
            trouble_.reset();
            troubleTold_ = false;
        }
    }
}

}  // namespace engine
