/*
 * Treats the lines in memory as the truth and the file as their copy: lines_ and bytes_ change
 * first, then the disk is brought up to date. Append writes just the new block while the file is
 * known to be complete; trimming, dropping and replacing end in Rewrite, which puts out the whole
 * queue. onDisk_ ties the two paths together: after a failed write no block is appended until a
 * full rewrite has succeeded.
 */
#include "platform/services/EventJournal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/io/AtomicFile.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// A folder that could not be made shows up as a stream that fails to open. EIO stands in when the
// stream failed but errno is 0, so a failure never gives the empty string that means success.
std::string AppendToFile(const fs::path& file, std::string_view block) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    out.flush();
    return out ? std::string() : std::string(std::strerror(errno ? errno : EIO));
}

// The length test comes first, so an oversized line is never parsed; with exceptions off, bad JSON
// comes back as a discarded value.
bool IsEventLine(const std::string& line) {
    if (line.size() > EventJournal::kMaxLineBytes) return false;
    const auto j = nlohmann::json::parse(line, nullptr, false);
    return !j.is_discarded() && j.is_object();
}

}  // namespace

EventJournal::EventJournal(fs::path file, std::size_t capacity, std::size_t maxBytes, Disk disk)
    : file_(std::move(file)), capacity_(capacity), maxBytes_(maxBytes), disk_(std::move(disk)) {
    if (!disk_.append) disk_.append = &AppendToFile;
    if (!disk_.replace) disk_.replace = &engine::TryWriteFileAtomically;
    const auto text = engine::ReadWholeFile(file_);
    if (!text) return;
    // Ends just past the last newline: for {} plus a newline plus { it is 3 of 4 bytes, so the
    // rest counts as torn.
    std::size_t start = 0;
    for (std::size_t nl = text->find('\n'); nl != std::string::npos; nl = text->find('\n', start)) {
        std::string line = text->substr(start, nl - start);
        start = nl + 1;
        if (line.empty()) continue;
        if (!IsEventLine(line)) {
            ++droppedOnLoad_;
            continue;
        }
        bytes_ += line.size() + 1;
        lines_.push_back(std::move(line));
    }
    // Text after the last newline is a line torn by a crash: the file is rewritten without
    // it, and without the damaged ones.
    const bool torn = start < text->size();
    // A trim above zero has already rewritten the file, so a second write is skipped.
    if (TrimToLimits() == 0 && (torn || droppedOnLoad_ > 0)) Rewrite();
}

// New lines join the queue before the trim, so a large batch can lose its own first lines: with
// capacity 3, 2 held and 4 added, 3 go and one of them is new.
EventJournal::Appended EventJournal::Append(const std::vector<std::string>& lines) {
    Appended result;
    std::string block;
    for (const std::string& line : lines) {
        if (line.size() > kMaxLineBytes) {
            ++result.refused;
            continue;
        }
        lines_.push_back(line);
        bytes_ += line.size() + 1;
        block += line + '\n';
    }
    if (block.empty()) return result;
    result.dropped = TrimToLimits();
    // Trimming rewrote the file already; a file that lags behind waits for Retry.
    if (result.dropped > 0 || !onDisk_) return result;
    lastError_ = disk_.append(file_, block);
    onDisk_ = lastError_.empty();
    ++diskWrites_;
    return result;
}

std::vector<std::string> EventJournal::Oldest(std::size_t max) const {
    const std::size_t n = std::min(max, lines_.size());
    return {lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(n)};
}

void EventJournal::DropOldest(std::size_t count) {
    ReplaceOldest(count, {});
}

void EventJournal::ReplaceOldest(std::size_t count, const std::vector<std::string>& kept) {
    count = std::min(count, lines_.size());
    if (count == 0 && kept.empty()) return;
    // The sizes must come off the total before the erase, while the lines can still be read.
    for (std::size_t i = 0; i < count; ++i) bytes_ -= lines_[i].size() + 1;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    for (const std::string& line : kept) bytes_ += line.size() + 1;
    lines_.insert(lines_.begin(), kept.begin(), kept.end());
    Rewrite();
}

bool EventJournal::Retry() {
    if (!onDisk_) Rewrite();
    return onDisk_;
}

std::size_t EventJournal::TrimToLimits() {
    // Counts on a copy of the total, because ReplaceOldest takes the same lines off bytes_ itself.
    std::size_t count = 0, bytes = bytes_;
    while (count < lines_.size() && (lines_.size() - count > capacity_ || bytes > maxBytes_))
        bytes -= lines_[count++].size() + 1;
    if (count > 0) DropOldest(count);
    return count;
}

void EventJournal::Rewrite() {
    std::string text;
    text.reserve(bytes_);
    for (const std::string& line : lines_) (text += line) += '\n';
    // On failure the old file stays: events are sent twice rather than lost.
    lastError_ = disk_.replace(file_, text);
    onDisk_ = lastError_.empty();
    ++diskWrites_;
}

}  // namespace platform
