#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/nrbf/StringIds.h"

namespace {

// Gives each text of `texts` (distinct) its own id, then looks up copies of all of them.
void ExpectEachTextKeepsItsId(const std::vector<std::string>& texts) {
    engine::nrbf::StringIds ids;  // starts small: must grow many times
    std::int32_t next = 1;
    for (const std::string& t : texts) {
        std::int32_t& id = ids.Slot(t);
        ASSERT_EQ(id, 0) << t;
        id = next++;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string copy = texts[i];  // found by content, not by address
        EXPECT_EQ(ids.Slot(copy), static_cast<std::int32_t>(i + 1)) << copy;
    }
}

TEST(StringIds, EqualTextsKeepTheirFirstIdThroughEveryGrowth) {
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i)
        texts.push_back((i % 7 ? "sticker_" : "a sticker with a name too long to keep inline ") +
                        std::to_string(i));
    texts.push_back("");  // the empty text is a text like any other
    ExpectEachTextKeepsItsId(texts);
}

// Short texts are told apart by their bytes alone: every length from empty to past the
// short limit, each with one byte changed at every place, a trailing zero byte and
// non-ASCII bytes.
TEST(StringIds, TextsDifferingInOneByteOrOnlyInLengthStayApart) {
    std::set<std::string> distinct;
    for (std::size_t n = 0; n <= 24; ++n) {
        std::string base;
        for (std::size_t i = 0; i < n; ++i) base += static_cast<char>('a' + i);
        distinct.insert(base);
        distinct.insert(base + '\0');
        distinct.insert(base + "\xC3\xA9");
        for (std::size_t i = 0; i < n; ++i) {
            std::string changed = base;
            changed[i] = '\xFF';
            distinct.insert(changed);
        }
    }
    ExpectEachTextKeepsItsId({distinct.begin(), distinct.end()});
}

}  // namespace
