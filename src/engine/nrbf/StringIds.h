#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// The object ids of the texts a message has written, so an equal text refers to its first
// record. One flat table probed by hash and sized ahead for the texts expected: no
// allocation per text, and the cost of a lookup does not grow with the message. A short
// text is kept whole beside its id, so finding it again reads nothing else; a longer one
// is viewed where it is and must outlive the table.
class StringIds {
public:
    // A text as the table looks it up, worked out once: its hash and, when it is short,
    // its bytes.
    struct Key {
        std::uint64_t hash = 0;
        std::uint64_t head = 0;  // a short text's bytes, in two words
        std::uint64_t tail = 0;
    };
    static Key KeyOf(std::string_view text);

    explicit StringIds(std::size_t expected = 0);

    // The id slot of `text`, whose key is `key`: the id it was written under, or 0 for a
    // text not seen yet, which the caller then fills with the id it writes the text under.
    // The slot holds until the next call.
    std::int32_t& Slot(std::string_view text, const Key& key);
    std::int32_t& Slot(std::string_view text) { return Slot(text, KeyOf(text)); }
    // Starts fetching where `key` is looked up, for a Slot call soon after: the table of a
    // large message is larger than the cache, and mostly cold.
    void Prefetch(const Key& key) const { __builtin_prefetch(&entries_[Home(High(key.hash))]); }

private:
    struct Entry {
        std::uint32_t hash = 0;  // the hash's high half, all that places an entry
        std::uint32_t text = 0;  // position in texts_ plus one; 0: empty
    };
    struct Text {
        std::uint64_t head = 0;  // a short text's key; a longer one's address
        std::uint64_t tail = 0;
        std::uint32_t size = 0;
        std::int32_t id = 0;
    };
    static std::uint32_t High(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    // The first place to probe for a hash: its high half scaled to the table, which need
    // not be a power of two.
    std::size_t Home(std::uint32_t high) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(high) * entries_.size()) >> 32);
    }
    static bool Same(const Text& t, std::string_view text, const Key& key);
    void Grow();

    std::vector<Entry> entries_;
    std::vector<Text> texts_;
};

}  // namespace engine::nrbf
