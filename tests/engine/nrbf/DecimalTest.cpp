/*
 * Checks that decimal text is accepted and printed back digit for digit, and that other spellings
 * are refused.
 */
#include <gtest/gtest.h>

#include "engine/nrbf/Primitive.h"

namespace engine::nrbf {
namespace {

TEST(Decimal, TextsDotNetWritesComeBackUnchanged) {
    for (const char* text : {"0", "-0", "12.50", "-12.50", "0.5", "0.0000000000000000000000000001",
                             "79228162514264337593543950335", "-7.9228162514264337593543950335"}) {
        auto d = Decimal::FromText(text);
        ASSERT_TRUE(d) << text;
        EXPECT_EQ(d->Text(), text);
    }
}

TEST(Decimal, AnythingElseIsRefused) {
    // The last two just miss the limits: one above 2^96 - 1, and 29 decimals where 28 fit.
    for (const char* text : {"", "-", "01", "1.", ".5", "1.2.3", "1e5", "+1", " 1",
                             "79228162514264337593543950336", "0.00000000000000000000000000001"})
        EXPECT_FALSE(Decimal::FromText(text)) << text;
}

}  // namespace
}  // namespace engine::nrbf
