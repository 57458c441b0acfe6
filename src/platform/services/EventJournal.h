#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Events waiting for delivery, one JSON object a line, in a file of the data folder. Lines
// are only ever appended, so a crash can at worst tear the last one, which the next read
// drops; a line that is not a JSON object is dropped (and counted) on load too. Sent lines
// are removed by rewriting the rest crash-safely. The journal holds at most `capacity`
// lines and `maxBytes` bytes (the oldest go first) and refuses a line over `maxLineBytes`.
// A write the disk refuses leaves the journal marked as not on disk until a Retry or a
// later write gets the whole of it there. Not thread-safe: one owner.
class EventJournal {
public:
    // How the journal reaches its file; each gives "" once written, else why not. Empty
    // ones: the real disk.
    struct Disk {
        std::function<std::string(const std::filesystem::path&, std::string_view)> append;
        std::function<std::string(const std::filesystem::path&, std::string_view)> replace;
    };
    static constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
    static constexpr std::size_t kMaxLineBytes = std::size_t{16} << 10;

    EventJournal(std::filesystem::path file, std::size_t capacity, std::size_t maxBytes = kMaxBytes,
                 Disk disk = {});

    struct Appended {
        std::size_t dropped = 0;  // old lines dropped to make room
        std::size_t refused = 0;  // new lines over the line limit
    };
    // Appends whole lines (each without its newline) and trims to the limits.
    Appended Append(const std::vector<std::string>& lines);
    // Up to `max` of the oldest lines.
    std::vector<std::string> Oldest(std::size_t max) const;
    // Forgets the `count` oldest lines.
    void DropOldest(std::size_t count);
    // Forgets the `count` oldest lines but keeps `kept` (some of them) in their place.
    void ReplaceOldest(std::size_t count, const std::vector<std::string>& kept);
    // Writes the whole journal again when the file lags behind; true once it is on disk.
    bool Retry();

    std::size_t Size() const { return lines_.size(); }
    // Damaged lines dropped when the file was read.
    std::size_t DroppedOnLoad() const { return droppedOnLoad_; }
    // True when the file holds every line; else LastError says why not.
    bool OnDisk() const { return onDisk_; }
    const std::string& LastError() const { return lastError_; }
    // How many times the journal went to its file, for spacing out retries.
    std::size_t DiskWrites() const { return diskWrites_; }
    const std::filesystem::path& File() const { return file_; }

private:
    std::size_t TrimToLimits();
    void Rewrite();

    std::filesystem::path file_;
    std::size_t capacity_;
    std::size_t maxBytes_;
    Disk disk_;
    std::vector<std::string> lines_;  // the journal's whole lines, oldest first
    std::size_t bytes_ = 0;           // of lines_, newlines included
    std::size_t droppedOnLoad_ = 0;
    bool onDisk_ = true;
    std::string lastError_;
    std::size_t diskWrites_ = 0;
};

}  // namespace platform
