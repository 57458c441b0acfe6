#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nrbf/StringIds.h"

namespace {

TEST(StringIds, EqualTextsKeepTheirFirstIdThroughEveryGrowth) {
    std::vector<std::string> texts;
    for (int i = 0; i < 5000; ++i)
        texts.push_back((i % 7 ? "sticker_" : "a sticker with a name too long to keep inline ") +
                        std::to_string(i));
    texts.push_back("");          // the empty text is a text like any other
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

}  // namespace
