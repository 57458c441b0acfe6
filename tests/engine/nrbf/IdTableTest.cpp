#include <gtest/gtest.h>

#include <climits>

#include "engine/nrbf/IdTable.h"

namespace {

TEST(IdTable, EveryIdHasOneHomeWhateverItsSign) {
    engine::nrbf::IdTable table(100);
    // Writers' ids, .NET's in-place value types, and ids far outside the flat tables.
    const std::int32_t ids[] = {1, 2, 99, 0, -1, -2, -100, -101, 100, 5000, INT_MAX, INT_MIN};
    std::uint32_t position = 0;
    for (std::int32_t id : ids) EXPECT_TRUE(table.Insert(id, position++)) << id;
    position = 0;
    for (std::int32_t id : ids) {
        EXPECT_EQ(table.Find(id), position++) << id;
        EXPECT_FALSE(table.Insert(id, 77)) << id << " is taken";
    }
    for (std::int32_t id : {3, -3, 101, -99, 4999}) EXPECT_EQ(table.Find(id), std::nullopt) << id;
}

}  // namespace
