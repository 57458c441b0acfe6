#include "engine/nrbf/FirstOccurrences.h"

#include <array>
#include <cassert>
#include <limits>

#include "engine/core/Slices.h"
#include "engine/nrbf/StringIds.h"

namespace engine::nrbf {
namespace {

// A slice is worth a thread from about this many texts (a save of some 1,300 levels).
constexpr std::size_t kSmallestSlice = 16384;
constexpr std::size_t kMostSlices = 4;
constexpr std::size_t kFetchAhead = 16;

// A text with its key and its index; once its share is looked up, the index of its first.
struct Keyed {
    StringIds::Key key;
    std::string_view text;
    std::uint32_t at = 0;
};

// Shares are told by the hash's middle bits: the table places by the high ones, and the
// low ones of a product mix least.
std::size_t ShareOf(const StringIds::Key& key, std::size_t shares) {
    return static_cast<std::size_t>((key.hash >> 16) % shares);
}

}  // namespace

std::vector<std::uint32_t> FirstOccurrences(std::span<const std::string_view> texts) {
    const std::size_t count = texts.size();
    assert(count < static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
    const std::size_t slices = SliceCount(count, kMostSlices, kSmallestSlice);
    // As many shares as slices: keyed[slice * slices + share] holds the texts of that
    // slice in that share, in order.
    std::vector<std::vector<Keyed>> keyed(slices * slices);
    std::vector<std::uint8_t> shareOf(count);
    std::vector<std::uint32_t> first(count);
    const auto crew = SliceCrew::Aside;

    RunSlices(
        slices,
        [&](std::size_t s) {
            const auto [begin, end] = SliceRange(s, slices, count);
            for (std::size_t p = 0; p < slices; ++p)
                keyed[s * slices + p].reserve((end - begin) / slices * 9 / 8 + 16);
            for (std::size_t i = begin; i < end; ++i) {
                // The texts lie all over the save's records: many fetches under way at once.
                if (i + kFetchAhead < end) __builtin_prefetch(texts[i + kFetchAhead].data());
                const StringIds::Key key = StringIds::KeyOf(texts[i]);
                const std::size_t p = ShareOf(key, slices);
                shareOf[i] = static_cast<std::uint8_t>(p);
                keyed[s * slices + p].push_back({key, texts[i], static_cast<std::uint32_t>(i)});
            }
        },
        crew);

    RunSlices(
        slices,
        [&](std::size_t p) {
            std::size_t inShare = 0;
            for (std::size_t s = 0; s < slices; ++s) inShare += keyed[s * slices + p].size();
            // The table's ids are the indices plus one, as 0 marks a text not seen yet.
            StringIds firsts(inShare);
            for (std::size_t s = 0; s < slices; ++s) {
                std::vector<Keyed>& share = keyed[s * slices + p];
                for (std::size_t k = 0; k < share.size(); ++k) {
                    if (k + kFetchAhead < share.size()) firsts.Prefetch(share[k + kFetchAhead].key);
                    std::int32_t& id = firsts.Slot(share[k].text, share[k].key);
                    if (id == 0) id = static_cast<std::int32_t>(share[k].at) + 1;
                    share[k].at = static_cast<std::uint32_t>(id - 1);
                }
            }
        },
        crew);

    RunSlices(
        slices,
        [&](std::size_t s) {
            const auto [begin, end] = SliceRange(s, slices, count);
            std::array<std::size_t, kMostSlices> taken{};
            for (std::size_t i = begin; i < end; ++i) {
                const std::size_t p = shareOf[i];
                first[i] = keyed[s * slices + p][taken[p]++].at;
            }
        },
        crew);
    return first;
}

}  // namespace engine::nrbf
