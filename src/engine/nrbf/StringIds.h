#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// The object ids of the texts a message has written, so an equal text refers to its first
// record. One flat table probed by hash and sized ahead for the texts expected: no
// allocation per text, and the cost of a lookup does not grow with the message. Short
// texts are kept in the table itself, so telling them apart reads nothing else; longer
// ones are viewed where they are and must outlive the table.
class StringIds {
public:
    explicit StringIds(std::size_t expected = 0);

    // The id slot of `text`: the id it was written under, or 0 for a text not seen yet,
    // which the caller then fills with the id it writes the text under. The slot holds
    // until the next call.
    std::int32_t& Slot(std::string_view text);

private:
    static constexpr std::size_t kInline = 16;
    struct Entry {
        union {
            char inlined[kInline];  // texts up to kInline bytes
            const char* outside;    // longer ones
        };
        std::uint32_t size = 0;
        std::uint32_t hash = 0;
        std::int32_t id = 0;  // 0: empty

        std::string_view Text() const { return {size <= kInline ? inlined : outside, size}; }
    };
    // The first place to probe for a hash: the hash scaled to the table, which need not
    // be a power of two.
    std::size_t Home(std::uint32_t hash) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * entries_.size()) >> 32);
    }
    void Grow();

    std::vector<Entry> entries_;
    std::size_t used_ = 0;
};

}  // namespace engine::nrbf
