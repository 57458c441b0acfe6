#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// The object ids of the texts a message has written, so an equal text refers to its first
// record. One flat table probed by hash and sized ahead for the texts expected: no
// allocation per text, and the cost of a lookup does not grow with the message. The
// texts are viewed where they are and must outlive the table.
class StringIds {
public:
    explicit StringIds(std::size_t expected = 0);

    // The id slot of `text`: the id it was written under, or 0 for a text not seen yet,
    // which the caller then fills with the id it writes the text under. The slot holds
    // until the next call.
    std::int32_t& Slot(std::string_view text);
    // Starts fetching where `text` is looked up, for a Slot call soon after: the table of
    // a large message is larger than the cache, and mostly cold.
    void Prefetch(std::string_view text) const { __builtin_prefetch(&entries_[Home(Hash(text))]); }

private:
    static std::uint32_t Hash(std::string_view text);
    struct Entry {
        std::uint32_t hash = 0;
        std::uint32_t text = 0;  // position in texts_ plus one; 0: empty
    };
    struct Text {
        std::string_view view;
        std::int32_t id = 0;
    };
    // The first place to probe for a hash: the hash scaled to the table, which need not
    // be a power of two.
    std::size_t Home(std::uint32_t hash) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * entries_.size()) >> 32);
    }
    void Grow();

    std::vector<Entry> entries_;
    std::vector<Text> texts_;
};

}  // namespace engine::nrbf
