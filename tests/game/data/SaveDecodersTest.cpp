/*
 * Holds the quick save decoder against the strict one. The quick one may decline a file, but
 * whatever it returns must equal the strict result. Intact files from the encoder, from .NET and
 * from an edited document must be taken by both; files with a changed byte need only agree, and
 * files cut short must be declined.
 */
#include "game/data/SaveDecoders.h"

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/data/RandomGameData.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveSchema.h"

namespace game {
namespace {

namespace nrbf = engine::nrbf;
using save_decoders::DecodeQuickly;
using save_decoders::DecodeStrictly;

std::string DotNetSample() {
    auto bytes =
        engine::ReadWholeFile(std::string(PAGECRAFT_SOURCE_DIR) + "/tests/data/nrbf/sample.gd");
    EXPECT_TRUE(bytes);
    return bytes.value_or("");
}

// The quick reader gives nothing, or exactly what the strict one gives.
void ExpectAgree(std::string_view bytes, const std::string& what) {
    auto quick = DecodeQuickly(bytes);
    // Declining is a correct answer here, so there is nothing to compare.
    if (!quick) return;
    auto strict = DecodeStrictly(bytes);
    ASSERT_TRUE(strict) << what << ": quick took what strict rejects: " << strict.error();
    EXPECT_TRUE(*quick == strict.value()) << what;
}

TEST(SaveDecoders, QuickReaderTakesWhatTheGameAndDotNetWrite) {
    GameData nulls;
    nulls.user.reset();
    nulls.stages.reset();
    std::vector<std::string> files = {SaveFileCodec::Encode(GameData{}),
                                      SaveFileCodec::Encode(nulls), DotNetSample()};
    for (std::uint32_t seed = 0; seed < 12; ++seed)
        files.push_back(SaveFileCodec::Encode(testing::RandomGameData(seed, 40)));
    // Lists that share their empty array, as every new list of .NET does.
    GameData empty = testing::RandomGameData(5, 20);
    // Gives every level one default step, so each has a list of items that is empty and can share
    // its array without changing the data.
    for (StageData& s : *empty.stages) s.saveStep.emplace(1);
    auto doc = nrbf::Read(SaveFileCodec::Encode(empty), save_schema::SaveReadOptions());
    ASSERT_TRUE(doc) << doc.error();
    const nrbf::Value* firstItems = nullptr;
    for (std::uint32_t i = 0; i < doc.value().size(); ++i) {
        auto* list = std::get_if<nrbf::ClassObject>(&doc.value().Get(nrbf::ObjectRef{i}));
        // The type name of a list holds its element type; the brackets and the comma make the
        // match exact.
        if (!list || list->name().find("[[ItemInfoSave,") == std::string::npos) continue;
        // values[0] is the list's reference to its array. The first list found keeps its own, and
        // each later one is pointed at the same array. The pointer stays valid because the loop
        // adds no objects to the document.
        if (firstItems)
            list->values[0] = *firstItems;
        else
            firstItems = &list->values[0];
    }
    files.push_back(nrbf::Write(doc.value()).value());

    for (std::size_t i = 0; i < files.size(); ++i) {
        auto quick = DecodeQuickly(files[i]);
        // Declining is a failure here, unlike in ExpectAgree: these files are the quick path's
        // normal input.
        ASSERT_TRUE(quick) << "file " << i;
        auto strict = DecodeStrictly(files[i]);
        ASSERT_TRUE(strict) << strict.error();
        EXPECT_TRUE(*quick == strict.value()) << "file " << i;
    }
}

TEST(SaveDecoders, DamagedBytesAreLeftToTheStrictReader) {
    // Every byte of .NET's sample and of one of ours changed a few ways, and cut short at
    // every length: the quick reader never takes what the strict one would not.
    const std::string files[] = {DotNetSample(),
                                 SaveFileCodec::Encode(testing::RandomGameData(9, 2))};
    for (const std::string& file : files) {
        for (std::size_t at = 0; at < file.size(); ++at) {
            // Each mask alters the byte: 0x06 becomes 0x07, 0x04 and 0xF9.
            for (int change : {0x01, 0x02, 0xFF}) {
                std::string damaged = file;
                damaged[at] = static_cast<char>(damaged[at] ^ change);
                ExpectAgree(damaged, "byte " + std::to_string(at) + " ^ " + std::to_string(change));
            }
            // The cut at 0 is the empty file, and the longest one lacks just the last byte.
            EXPECT_FALSE(DecodeQuickly(std::string_view(file).substr(0, at))) << "cut at " << at;
        }
    }
}

}  // namespace
}  // namespace game
