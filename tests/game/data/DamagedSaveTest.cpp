#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "engine/nrbf/MakeClass.h"
#include "engine/nrbf/Writer.h"
#include "game/data/RandomGameData.h"
#include "game/data/SaveFileCodec.h"

namespace game {
namespace {

namespace nrbf = engine::nrbf;
using nrbf::testing::MakeClass;

// A small save with every record kind: lists with and without items, a null list, enums
// and null texts.
std::string SmallSave() {
    GameData g;
    StageData s;
    s.name = s.id = "Level_1";
    s.saveStep = std::vector<StageStepData>{
        StageStepData{0, Step::STICKER, std::vector<ItemInfoSave>{{"a", false, 0}, {"a", true, 1}}},
        StageStepData{1, Step::TAPE, std::nullopt}};
    g.stages->push_back(s);
    s.saveStep.reset();
    s.name = std::nullopt;
    g.stages->push_back(s);
    return SaveFileCodec::Encode(g);
}

TEST(DamagedSave, EveryTruncationFailsWithAnError) {
    // The .NET sample: its own record order, shared texts and lists with empty slots.
    std::string bytes =
        *engine::ReadWholeFile(std::string(PAGECRAFT_SOURCE_DIR) + "/tests/data/nrbf/sample.gd");
    ASSERT_TRUE(SaveFileCodec::Decode(bytes));
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        auto decoded = SaveFileCodec::Decode(std::string_view(bytes).substr(0, n));
        ASSERT_FALSE(decoded) << "cut at " << n;
        EXPECT_FALSE(decoded.error().empty()) << "cut at " << n;
    }
}

TEST(DamagedSave, CutOrLengthenedSavesFail) {
    std::string own = SaveFileCodec::Encode(testing::RandomGameData(5, 20));
    for (const std::string& bytes :
         {own + "x", own.substr(0, own.size() - 1), own.substr(0, own.size() / 2)}) {
        auto decoded = SaveFileCodec::Decode(bytes);
        ASSERT_FALSE(decoded);
        EXPECT_FALSE(decoded.error().empty());
    }
}

TEST(DamagedSave, FlippedBytesNeverCrashAndMostAreCaught) {
    std::string bytes = SmallSave();
    int caught = 0, total = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (unsigned char mask : {0x01, 0xFF}) {
            std::string damaged = bytes;
            damaged[i] = static_cast<char>(damaged[i] ^ mask);
            auto decoded = SaveFileCodec::Decode(damaged);
            ++total;
            if (!decoded) {
                ++caught;
                EXPECT_FALSE(decoded.error().empty());
            } else {
                // What does decode is a save the codec can write again.
                EXPECT_TRUE(SaveFileCodec::Decode(SaveFileCodec::Encode(decoded.value())));
            }
        }
    }
    // Flips inside numbers and texts make other valid saves; the structure catches the rest.
    EXPECT_GT(caught, total / 3);
}

TEST(DamagedSave, ForeignAndHostileFilesFail) {
    auto withRoot = [](nrbf::ClassObject root, nrbf::Document d = {}) {
        d.root = d.Add(std::move(root));
        return nrbf::Write(d).value();
    };
    // A gadget class of the runtime: refused by name, before anything is built.
    nrbf::ClassObject gadget = MakeClass("System.Diagnostics.Process", "", {});
    // An allowed class that is not a save.
    nrbf::ClassObject user = MakeClass("UserData", std::string(SaveFileCodec::kLibrary), {});
    // A save whose stages list holds itself.
    nrbf::Document loop;
    nrbf::ObjectRef listRef{1};
    nrbf::ArrayObject items{nrbf::MemberType::Object(), {listRef}};
    loop.Add(std::move(items));
    loop.Add(MakeClass("System.Collections.Generic.List`1[[StageData, L]]", "",
                       {{"_items", nrbf::MemberType::Object(), nrbf::ObjectRef{0}},
                        nrbf::testing::Prim("_size", std::int32_t{1})}));
    nrbf::ClassObject game = MakeClass(
        "GameData", "L",
        {{"stages", nrbf::MemberType::Object(), listRef}, nrbf::testing::Prim("typeMap", -1)});
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"foreign class", withRoot(gadget), "'System.Diagnostics.Process' is not allowed"},
        {"not a save", withRoot(user), "the root is not a GameData"},
        {"list holding itself", withRoot(game, std::move(loop)), "reached twice or through a loop"},
        {"text file", "{\"user\":{}}", "no header"},
    };
    for (const Case& c : cases) {
        auto decoded = SaveFileCodec::Decode(c.bytes);
        ASSERT_FALSE(decoded) << c.what;
        EXPECT_NE(decoded.error().find(c.error), std::string::npos)
            << c.what << ": got '" << decoded.error() << "'";
    }
}

}  // namespace
}  // namespace game
