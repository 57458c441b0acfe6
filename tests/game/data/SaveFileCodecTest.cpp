/*
 * Tests SaveFileCodec's Encode and Decode together and against the generic nrbf reader and writer.
 * Round trips compare whole GameData values, and a committed .NET file is checked member by
 * member. For files that Encode does not produce itself, Edited and EditedDocument read an encoded
 * save as a document, change it and write it again. Decode must then either give the expected save
 * or fail with an error naming the member at fault.
 */
#include "game/data/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/io/AtomicFile.h"
#include "engine/nrbf/MakeClass.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "game/data/GameDataJson.h"
#include "game/data/RandomGameData.h"
#include "game/data/SaveSchema.h"

namespace game {
namespace {

namespace nrbf = engine::nrbf;
using OpenClass = nrbf::testing::OpenClass;
using Field = nrbf::testing::Field;

std::string Fixture(const char* name) {
    auto bytes =
        engine::ReadWholeFile(std::string(PAGECRAFT_SOURCE_DIR) + "/tests/data/nrbf/" + name);
    // A file that cannot be read fails the test here, and the caller goes on with empty bytes.
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
}

// Decodes a save as a generic document, lets `edit` change it, and encodes it again.
template <class F>
std::string Edited(const GameData& data, F&& edit) {
    auto doc = nrbf::Read(SaveFileCodec::Encode(data), save_schema::SaveReadOptions());
    EXPECT_TRUE(doc) << doc.error();
    for (std::uint32_t i = 0; i < doc.value().size(); ++i) {
        // Texts and arrays are objects of the document too; get_if gives null for them and they
        // are passed over.
        if (auto* c = std::get_if<nrbf::ClassObject>(&doc.value().Get(nrbf::ObjectRef{i}))) {
            // The opened form keeps each member's name, type and value together, so an edit can
            // add, drop, rename or reorder members. The rebuilt class goes back into the same
            // slot, which keeps references from other objects pointing at it.
            OpenClass open = nrbf::testing::Open(*c);
            // Runs for every class object, lists and enumerations included, so an edit meant for
            // one class has to check the name itself.
            edit(open);
            *c = nrbf::testing::MakeClass(open.name, open.library, open.members, c->isValueType);
        }
    }
    auto bytes = nrbf::Write(doc.value());
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes.value();
}

// Decodes a save as a generic document, lets `edit` change it, and encodes it again.
template <class F>
std::string EditedDocument(const GameData& data, F&& edit) {
    auto doc = nrbf::Read(SaveFileCodec::Encode(data), save_schema::SaveReadOptions());
    EXPECT_TRUE(doc) << doc.error();
    // The edit sees the whole document, so it can point one object at the contents of another,
    // which Edited's class-by-class edits are not given the means to do.
    edit(doc.value());
    auto bytes = nrbf::Write(doc.value());
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes.value();
}

// The lists of one element type in a document, in document order.
std::vector<nrbf::ClassObject*> ListsOf(nrbf::Document& doc, std::string_view element) {
    // The pointers lead into the document itself, so writing through them changes it, and they are
    // usable only while it lives.
    std::vector<nrbf::ClassObject*> lists;
    for (std::uint32_t i = 0; i < doc.size(); ++i)
        if (auto* c = std::get_if<nrbf::ClassObject>(&doc.Get(nrbf::ObjectRef{i})))
            if (c->name().find("[[" + std::string(element) + ",") != std::string::npos)
                lists.push_back(c);
    return lists;
}

TEST(SaveFileCodec, LargeRandomSaveRoundTrips) {
    for (std::uint32_t seed : {1u, 2u}) {
        GameData original = testing::RandomGameData(seed, 600);
        auto decoded = SaveFileCodec::Decode(SaveFileCodec::Encode(original));
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_TRUE(decoded.value() == original) << "seed " << seed;
    }
}

TEST(SaveFileCodec, SavesOfEverySizeRoundTripAndReadAsDocuments) {
    GameData nulls;
    nulls.user.reset();
    nulls.stages.reset();
    std::vector<GameData> saves = {GameData{}, nulls};
    // The counts cycle through 0, 7, 14 and so on up to 84, so several seeds give a save with an
    // empty level list.
    for (std::uint32_t seed = 0; seed < 40; ++seed)
        saves.push_back(testing::RandomGameData(seed, static_cast<int>(seed % 13) * 7));
    for (const GameData& g : saves) {
        std::string bytes = SaveFileCodec::Encode(g);
        auto decoded = SaveFileCodec::Decode(bytes);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_TRUE(decoded.value() == g);
        // The engine's generic reader takes what the game writes, too.
        auto doc = nrbf::Read(bytes, save_schema::SaveReadOptions());
        EXPECT_TRUE(doc) << doc.error();
    }
}

// Long catalogues too: one whose texts are looked up side by side, and one long enough that
// the records of every depth are written in runs side by side. Either way each text is
// written once, and every later equal one refers to it.
TEST(SaveFileCodec, EncoderWritesWhatTheGenericWriterWrites) {
    for (auto [seed, stages] : {std::pair{3u, 60}, {4u, 60}, {5u, 3000}, {7u, 9000}}) {
        GameData g = testing::RandomGameData(seed, stages);
        std::string own = SaveFileCodec::Encode(g);
        auto doc = nrbf::Read(own, save_schema::SaveReadOptions());
        ASSERT_TRUE(doc) << doc.error();
        // The bytes must match exactly, so the encoder has to number, order and share its objects
        // just as the generic writer does. A change to either one's layout shows up here.
        EXPECT_EQ(nrbf::Write(doc.value()).value(), own);

        // A set, so a text used many times counts once, as when a level's id repeats its name.
        std::set<std::string> texts;
        for (const StageData& s : *g.stages) {
            // Null texts are left out because they are not string objects in the document.
            for (const auto* t : {&s.background, &s.name, &s.id, &s.idThumb, &s.description})
                if (*t) texts.insert(**t);
            // A null list counts as empty. value_or returns a temporary, which the loop keeps
            // alive until it ends.
            for (const StageStepData& step : s.saveStep.value_or(std::vector<StageStepData>{}))
                for (const ItemInfoSave& item :
                     step.itemInfos.value_or(std::vector<ItemInfoSave>{}))
                    if (item.name) texts.insert(*item.name);
        }
        // A multiset, so a text written twice appears twice and no longer equals the set of
        // distinct texts. A text that is missing, or a string object that belongs to no member,
        // fails the comparison as well.
        std::multiset<std::string> written;
        for (std::size_t i = 0; i < doc.value().size(); ++i)
            if (const auto* t =
                    std::get_if<std::string>(&doc.value().Get({static_cast<std::uint32_t>(i)})))
                written.insert(*t);
        EXPECT_EQ(written, std::multiset<std::string>(texts.begin(), texts.end())) << stages;
    }
}

TEST(SaveFileCodec, MuchRepeatedTextDecodes) {
    // Every level names one long background: each level gets its own copy, many times
    // the file's size in all.
    GameData g;
    // The decoded levels hold 50 * 4000 = 200,000 characters of background, while the encoder
    // stores those 4000 once.
    for (int i = 0; i < 50; ++i) {
        StageData s;
        s.background = std::string(4000, 'p');
        g.stages->push_back(s);
    }
    auto decoded = SaveFileCodec::Decode(SaveFileCodec::Encode(g));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_TRUE(decoded.value() == g);
}

TEST(SaveFileCodec, ListsShareOnlyEmptyArraysAndSpareSlotsAreSkipped) {
    // Levels left unfinished with no steps yet, and steps with no choices: .NET gives
    // every new list one shared empty array.
    auto withSteps = [](std::optional<std::vector<StageStepData>> steps) {
        // The seed is fixed, so the saves built here differ only in their steps.
        GameData g = testing::RandomGameData(6, 30);
        for (StageData& s : *g.stages) s.saveStep = steps;
        return g;
    };
    auto shareFirstItems = [](std::string_view element) {
        // The element name is captured as a view, which is fine for the string literals passed in
        // because they outlive the edit.
        return [element](nrbf::Document& doc) {
            auto lists = ListsOf(doc, element);
            // values[0] is the list's reference to its array, so afterwards all these lists use
            // the first one's. The data stays the same only if every array is empty.
            for (nrbf::ClassObject* list : lists) list->values[0] = lists.front()->values[0];
        };
    };
    const GameData noSteps = withSteps(std::vector<StageStepData>{});
    // Each of the 30 levels gets one step with an empty list of choices, which makes 30 lists to
    // share one array.
    const GameData noChoices = withSteps(
        std::vector<StageStepData>{StageStepData{1, Step::TAPE, std::vector<ItemInfoSave>{}}});
    for (const auto& [data, element] :
         {std::pair{&noSteps, "StageStepData"}, std::pair{&noChoices, "ItemInfoSave"}}) {
        // Sharing must not show in the result: the decoded save equals the one with separate
        // arrays.
        auto decoded = SaveFileCodec::Decode(EditedDocument(*data, shareFirstItems(element)));
        ASSERT_TRUE(decoded) << element << ": " << decoded.error();
        EXPECT_TRUE(decoded.value() == *data) << element;
    }

    // Slots past a list's size are spare room, whatever they hold.
    GameData shorter = noChoices;
    shorter.stages->resize(20);
    auto spare = SaveFileCodec::Decode(EditedDocument(noChoices, [](nrbf::Document& doc) {
        // values[1] is the list's count. It drops from 30 to 20 while the array still holds all 30
        // levels, so the last ten must be ignored, as in the save cut to 20 above.
        ListsOf(doc, "StageData").front()->values[1] = nrbf::Primitive{std::int32_t{20}};
    }));
    ASSERT_TRUE(spare) << spare.error();
    EXPECT_TRUE(spare.value() == shorter);

    // An array with items is one list's own.
    GameData full = withSteps(std::vector<StageStepData>{StageStepData{}});
    auto shared = SaveFileCodec::Decode(EditedDocument(full, shareFirstItems("StageStepData")));
    ASSERT_FALSE(shared);
    EXPECT_NE(shared.error().find("reached twice"), std::string::npos) << shared.error();
}

TEST(SaveFileCodec, NewAndNullRecordsRoundTrip) {
    GameData fresh;
    GameData nulls;
    nulls.user.reset();
    nulls.stages.reset();
    // A new record has its default members in place while the other has null for both, and
    // decoding must keep the two apart.
    for (const GameData& g : {fresh, nulls}) {
        auto decoded = SaveFileCodec::Decode(SaveFileCodec::Encode(g));
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_TRUE(decoded.value() == g);
    }
}

TEST(SaveFileCodec, DecodesTheCommittedDotNetSample) {
    auto decoded = SaveFileCodec::Decode(Fixture("sample.gd"));
    ASSERT_TRUE(decoded) << decoded.error();
    const GameData& g = decoded.value();
    ASSERT_TRUE(g.user.has_value());
    EXPECT_EQ(g.typeMap, -1);
    EXPECT_FALSE(g.isSetupRemoteConfig);
    ASSERT_TRUE(g.stages && g.stages->size() == 3);
    const StageData& first = (*g.stages)[0];
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(first.successCount, 3);
    EXPECT_EQ(first.description, "Tom's Diary — ngày 日記");
    EXPECT_FALSE(first.background.has_value());
    EXPECT_FALSE(first.saveStep.has_value());
    const StageData& second = (*g.stages)[1];
    EXPECT_TRUE(second.isSelected && second.isUnlocked);
    EXPECT_EQ(second.name, "Level_2");
    // Name and id hold equal text, so this also covers two members with the same string value.
    EXPECT_EQ(second.id, "Level_2");
    EXPECT_EQ(second.background, "bg_cream");
    EXPECT_EQ(second.unlockPrice, 2);
    EXPECT_EQ(second.countHit, -1);
    EXPECT_EQ(second.unlockPay, 1000);
    ASSERT_TRUE(second.saveStep && second.saveStep->size() == 2);
    const StageStepData& cover = (*second.saveStep)[0];
    EXPECT_EQ(cover.step, Step::BOOK_COVER);
    ASSERT_TRUE(cover.itemInfos && cover.itemInfos->size() == 5);
    EXPECT_EQ((*cover.itemInfos)[3], (ItemInfoSave{"cover_3", false, 3}));
    EXPECT_EQ((*second.saveStep)[1].step, Step::COLOR_PAPER);
    EXPECT_EQ((*second.saveStep)[1].index, 1);
    // A null list of choices must stay null and not turn into an empty one.
    EXPECT_FALSE((*second.saveStep)[1].itemInfos.has_value());
    const StageData& third = (*g.stages)[2];
    EXPECT_EQ(third.unlockType, UnlockType::All);
    EXPECT_FALSE(third.idThumb.has_value());
    EXPECT_EQ(third.index, 2);
    EXPECT_EQ(third.count, 2);

    // And every other member, through the JSON that the .NET side wrote beside it.
    auto expected = GameDataJson::FromJson(nlohmann::json::parse(Fixture("sample.json")));
    ASSERT_TRUE(expected) << expected.error();
    EXPECT_TRUE(g == expected.value());
}

TEST(SaveFileCodec, AcceptsAnyLibraryAndMemberOrder) {
    GameData original = testing::RandomGameData(9, 40);
    std::string bytes = Edited(original, [](OpenClass& c) {
        // Classes without a library keep none; the rest are moved to another assembly name and
        // version.
        if (!c.library.empty())
            c.library = "Game, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null";
        // A member of class type names its library in its own type as well, so that copy is
        // changed too.
        for (Field& m : c.members)
            if (m.type.kind == nrbf::BinaryType::Class) m.type.library = "Other";
        if (c.name.starts_with("System.Collections.Generic.List`1[["))
            c.name = c.name.substr(0, c.name.find(',')) + ", Other]]";
        // Reversing the members means that they can be found only by name, not by position.
        std::reverse(c.members.begin(), c.members.end());
    });
    auto decoded = SaveFileCodec::Decode(bytes);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_TRUE(decoded.value() == original);
}

TEST(SaveFileCodec, UnknownMembersAreIgnored) {
    GameData original = testing::RandomGameData(4, 5);
    std::string bytes = Edited(original, [](OpenClass& c) {
        // The extra member goes into every class object, so lists and enumerations must tolerate
        // it as well as the game's own records.
        c.members.push_back({"addedLater", nrbf::MemberType::Of(nrbf::PrimitiveType::Int64),
                             nrbf::Primitive{std::int64_t{5}}});
    });
    auto decoded = SaveFileCodec::Decode(bytes);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_TRUE(decoded.value() == original);
}

TEST(SaveFileCodec, RejectsRecordsOfTheWrongShape) {
    GameData data = testing::RandomGameData(5, 3);
    // Gives every level a step, whatever the seed drew, so the edits aimed at StageStepData and
    // Step have something to change.
    for (StageData& s : *data.stages) s.saveStep = std::vector<StageStepData>{StageStepData{}};
    // The edit makes one kind of damage, and error is the part of the message that must appear.
    struct Case {
        const char* what;
        std::function<void(OpenClass&)> edit;
        const char* error;
    };
    const Case cases[] = {
        {"missing member",
         [](OpenClass& c) {
             if (c.name == "StageData") c.members.erase(c.members.begin());
         },
         "StageData has no member 'level'"},
        {"integer written as boolean",
         [](OpenClass& c) {
             // StageData has an index too, but it is left alone so that the error names the
             // step's.
             if (c.name != "ItemInfoSave" && c.name != "StageStepData") return;
             for (Field& m : c.members)
                 if (m.name == "index") {
                     // Type and value change together, so the file is still a well-formed document
                     // and only the check against the save's own shape can reject it.
                     m.type = nrbf::MemberType::Of(nrbf::PrimitiveType::Boolean);
                     m.value = nrbf::Primitive{true};
                 }
         },
         "StageStepData.index is not a 32-bit integer"},
        {"text where a number belongs",
         [](OpenClass& c) {
             for (Field& m : c.members)
                 if (m.name == "typeMap") m = {"typeMap", nrbf::MemberType::String(), nrbf::Null{}};
         },
         "GameData.typeMap is not a 32-bit integer"},
        {"list longer than its array",
         [](OpenClass& c) {
             // Only the level list is changed: it claims 99 entries although the save has 3
             // levels. Trusting that count would read past the array.
             if (c.name.find("[[StageData,") == std::string::npos) return;
             for (Field& m : c.members)
                 if (m.name == "_size") m.value = nrbf::Primitive{std::int32_t{99}};
         },
         "GameData.stages has a bad count 99"},
        {"enumeration without value__",
         [](OpenClass& c) {
             // The member is renamed, not removed, so the number is still in the file but no
             // longer under the name Decode looks for.
             if (c.name == "Step") c.members[0].name = "value";
         },
         "Step has no member 'value__'"},
    };
    for (const Case& c : cases) {
        auto decoded = SaveFileCodec::Decode(Edited(data, c.edit));
        ASSERT_FALSE(decoded) << c.what;
        // Searching for a part of the message leaves room for further text around it.
        EXPECT_NE(decoded.error().find(c.error), std::string::npos)
            << c.what << ": got '" << decoded.error() << "'";
    }
}

}  // namespace
}  // namespace game
