/*
 * Checks how type names are brought to one form, without the libraries of generic arguments, and
 * how array suffixes are removed.
 */
#include "engine/nrbf/TypeName.h"

#include <gtest/gtest.h>

namespace engine::nrbf {
namespace {

TEST(TypeName, NormalizeDropsLibrariesOfGenericArguments) {
    struct Case {
        const char* in;
        std::optional<std::string> out;
    };
    // In the nested Dict case each bracketed argument loses what follows its own comma, so L1, L2
    // and L3 go, while the comma between the two arguments stays. Unbalanced brackets, a bare A,B,
    // an empty name and very deep nesting give no result.
    const Case cases[] = {
        {"StageData", "StageData"},
        {"StageData[]", "StageData[]"},
        {"System.Collections.Generic.List`1[[StageData, Assembly-CSharp, Version=0.0.0.0, "
         "Culture=neutral, PublicKeyToken=null]]",
         "System.Collections.Generic.List`1[[StageData]]"},
        {"System.Collections.Generic.List`1[[StageData, Other-Lib]][]",
         "System.Collections.Generic.List`1[[StageData]][]"},
        {"Dict`2[[A, L1],[B`1[[C, L2]], L3]]", "Dict`2[[A],[B`1[[C]]]]"},
        {"Dict`2[A,B]", "Dict`2[A,B]"},
        {"", std::nullopt},
        {"List`1[[StageData, Lib]", std::nullopt},
        {"List`1[[StageData, Lib]]]", std::nullopt},
        {"A,B", std::nullopt},
        {"L[[L[[L[[L[[L[[L[[L[[L[[L[[L[[X]]]]]]]]]]]]]]]]]]]]", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeTypeName(c.in), c.out) << c.in;
}

TEST(TypeName, ElementTypeNameStripsArraySuffixes) {
    EXPECT_EQ(ElementTypeName("StageData[][]"), "StageData");
    // The closing ]] belongs to the argument list, so it isn't an array suffix.
    EXPECT_EQ(ElementTypeName("List`1[[StageData]]"), "List`1[[StageData]]");
}

}  // namespace
}  // namespace engine::nrbf
