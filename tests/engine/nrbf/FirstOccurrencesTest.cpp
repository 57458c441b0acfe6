#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/FirstOccurrences.h"

namespace {

using engine::nrbf::FirstOccurrences;

// What FirstOccurrences must find, the plain way.
std::vector<std::uint32_t> Expected(const std::vector<std::string_view>& texts) {
    std::unordered_map<std::string_view, std::uint32_t> first;
    std::vector<std::uint32_t> expected;
    for (std::size_t i = 0; i < texts.size(); ++i)
        expected.push_back(
            first.try_emplace(texts[i], static_cast<std::uint32_t>(i)).first->second);
    return expected;
}

// From none to enough texts for the most slices the machine gives: repeats near and far,
// across slices, short and long texts, the empty text.
TEST(FirstOccurrences, EachTextPointsAtTheFirstEqualOne) {
    for (std::size_t count : {0u, 1u, 300u, 70000u}) {
        std::vector<std::string> owned;
        owned.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t value = i % 5 == 0 ? i / 5 % 40 : i * 7919 % 50021;
            owned.push_back(i % 9 == 0   ? std::string()
                            : i % 3 == 0 ? "a sticker with a name too long to keep inline " +
                                               std::to_string(value)
                                         : "sticker_" + std::to_string(value));
        }
        std::vector<std::string_view> texts(owned.begin(), owned.end());
        EXPECT_EQ(FirstOccurrences(texts), Expected(texts)) << count << " texts";
    }
}

}  // namespace
