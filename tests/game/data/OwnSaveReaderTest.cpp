/*
 * Checks when ReadOwnSave takes a file and when it gives nothing. Saves straight from the encoder
 * must come back equal and must also pass the generic nrbf reader, while damaged files and files
 * that are costly to copy out must be declined. SaveFileCodec::Decode is run beside it to show how
 * a declined file ends: as an error if damaged, as a full save if merely costly. One test also
 * holds the encoder to the exact bytes of the generic writer.
 */
#include "game/data/OwnSaveReader.h"

#include <gtest/gtest.h>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/data/RandomGameData.h"
#include "game/data/SaveFileCodec.h"
#include "game/data/SaveSchema.h"

namespace game {
namespace {

namespace nrbf = engine::nrbf;

// Whatever the quick path takes, the strict reader must take too.
void ExpectStrictAlsoReads(std::string_view bytes) {
    auto doc = nrbf::Read(bytes, save_schema::SaveReadOptions());
    EXPECT_TRUE(doc) << doc.error();
}

TEST(OwnSaveReader, ReadsWhatTheGameWrites) {
    GameData nulls;
    nulls.user.reset();
    nulls.stages.reset();
    std::vector<GameData> saves = {GameData{}, nulls};
    // Level counts run from 0 to 84 in steps of seven: seed 12 gives 84 and seed 13 starts again
    // at 0.
    for (std::uint32_t seed = 0; seed < 40; ++seed)
        saves.push_back(testing::RandomGameData(seed, static_cast<int>(seed % 13) * 7));
    for (const GameData& g : saves) {
        std::string bytes = SaveFileCodec::Encode(g);
        auto own = ReadOwnSave(bytes);
        ASSERT_TRUE(own);
        EXPECT_TRUE(*own == g);
        ExpectStrictAlsoReads(bytes);
    }
}

TEST(OwnSaveReader, EncoderWritesWhatTheGenericWriterWrites) {
    for (std::uint32_t seed : {3u, 4u}) {
        std::string own = SaveFileCodec::Encode(testing::RandomGameData(seed, 60));
        auto doc = nrbf::Read(own, save_schema::SaveReadOptions());
        ASSERT_TRUE(doc) << doc.error();
        EXPECT_EQ(nrbf::Write(doc.value()).value(), own);
    }
}

TEST(OwnSaveReader, LeavesDamageToTheStrictPath) {
    std::string own = SaveFileCodec::Encode(testing::RandomGameData(5, 20));
    // One byte too many, one too few, and half a file.
    for (const std::string& bytes :
         {own + "x", own.substr(0, own.size() - 1), own.substr(0, own.size() / 2)}) {
        EXPECT_FALSE(ReadOwnSave(bytes));
        EXPECT_FALSE(SaveFileCodec::Decode(bytes));
    }
}

TEST(OwnSaveReader, LeavesMuchRepeatedTextToTheStrictPath) {
    // Every level names one long background: copying it out for each costs far more than
    // the file, which the strict reader pays from its budget.
    GameData g;
    for (int i = 0; i < 50; ++i) {
        StageData s;
        // Copying the background for each level takes 50 * 4000 = 200,000 characters, although the
        // file needs the text just once.
        s.background = std::string(4000, 'p');
        g.stages->push_back(s);
    }
    std::string bytes = SaveFileCodec::Encode(g);
    EXPECT_FALSE(ReadOwnSave(bytes));
    auto decoded = SaveFileCodec::Decode(bytes);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_TRUE(decoded.value() == g);
}

}  // namespace
}  // namespace game
