#include "platform/services/EventJournal.h"

#include <fstream>
#include <iterator>

namespace platform {
namespace fs = std::filesystem;

EventJournal::EventJournal(fs::path file, std::size_t capacity)
    : file_(std::move(file)), capacity_(capacity) {
    std::ifstream in(file_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', start)) {
        if (nl > start) lines_.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    // Text after the last newline is a line torn by a crash: the file is rewritten without it.
    if (start < text.size()) Rewrite();
    if (lines_.size() > capacity_) DropOldest(lines_.size() - capacity_);
}

std::size_t EventJournal::Append(const std::vector<std::string>& lines) {
    if (lines.empty()) return 0;
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    if (lines_.size() > capacity_) {
        const std::size_t dropped = lines_.size() - capacity_;
        DropOldest(dropped);
        return dropped;
    }
    fs::create_directories(file_.parent_path());
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    std::string block;
    for (const std::string& line : lines) block += line + '\n';
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return 0;
}

std::vector<std::string> EventJournal::Oldest(std::size_t max) const {
    const std::size_t n = std::min(max, lines_.size());
    return {lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(n)};
}

void EventJournal::DropOldest(std::size_t count) {
    count = std::min(count, lines_.size());
    if (count == 0) return;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    Rewrite();
}

void EventJournal::Rewrite() const {
    fs::path temp = file_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines_) out << line << '\n';
        out.flush();
        if (!out) return;  // the old file stays: events are sent twice rather than lost
    }
    std::error_code ec;
    fs::rename(temp, file_, ec);
}

}  // namespace platform
