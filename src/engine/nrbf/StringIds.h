#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// The object ids of the texts a message has written, so an equal text refers to its first
// record. One flat table probed by hash: no allocation per text, and the cost of a lookup
// does not grow with the message. The texts must outlive the table.
class StringIds {
public:
    explicit StringIds(std::size_t expected = 0);

    // The id slot of `text`: the id it was written under, or 0 for a text not seen yet,
    // which the caller then fills with the id it writes the text under. The slot holds
    // until the next call.
    std::int32_t& Slot(std::string_view text);

private:
    // Small, so more of a large table stays in the cache.
    struct Entry {
        const char* data = nullptr;
        std::uint32_t size = 0;
        std::uint32_t hash = 0;
        std::int32_t id = 0;  // 0: empty
    };
    void Grow();

    std::vector<Entry> entries_;
    std::size_t used_ = 0;
};

}  // namespace engine::nrbf
