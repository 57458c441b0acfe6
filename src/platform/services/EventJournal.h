#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Events waiting for delivery, one JSON line each, in a file of the data folder. Lines are
// only ever appended, so a crash can at worst tear the last one, which the next read
// drops. Sent lines are removed by rewriting the rest through a temporary file. At most
// `capacity` lines are kept: the oldest go first. Not thread-safe: one owner.
class EventJournal {
public:
    EventJournal(std::filesystem::path file, std::size_t capacity);

    // Appends whole lines (each without its newline) and trims to the capacity. Gives the
    // number of old lines dropped to make room.
    std::size_t Append(const std::vector<std::string>& lines);
    // Up to `max` of the oldest lines.
    std::vector<std::string> Oldest(std::size_t max) const;
    // Forgets the `count` oldest lines.
    void DropOldest(std::size_t count);
    std::size_t Size() const { return lines_.size(); }
    const std::filesystem::path& File() const { return file_; }

private:
    void Rewrite() const;

    std::filesystem::path file_;
    std::size_t capacity_;
    std::vector<std::string> lines_;  // the file's whole lines, oldest first
};

}  // namespace platform
