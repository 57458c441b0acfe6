/*
 * Feeds hand-built messages to Read: two valid ones, a table of damaged ones, and two that are
 * small themselves but would unfold into huge amounts of copied text. Messages usually begin with
 * Start(), which lays down the header and library 2, and go on with records the test chains on;
 * Read gets the bytes together with the limits from NodeOnly(). A bad message has to come back as
 * an error whose text names the right cause, so the wording in the table and in the reader must
 * change together.
 */
#include <gtest/gtest.h>

#include "engine/nrbf/MessageBuilder.h"
#include "engine/nrbf/Reader.h"

namespace engine::nrbf {
namespace {

using testing::MessageBuilder;
using R = RecordType;

// One allowed class name and a depth limit of 32. The depth errors in the table spell out that 32,
// so the two change together.
ReadOptions NodeOnly() {
    return ReadOptions{{"Node"}, 32};
}

// Node() names library 2, so the library has to be declared first. The chained calls return a
// reference to the temporary, and the move takes its contents before it dies at the end of the
// statement.
MessageBuilder Start() {
    return std::move(MessageBuilder().Header().Library(2, "Lib"));
}

TEST(NrbfReader, ReadsTheSmallestValidMessage) {
    // Null() fills the one member that Node() declares but leaves open. Without End() the data
    // would count as cut short.
    auto doc = Read(Start().Node(1).Null().End().bytes(), NodeOnly());
    ASSERT_TRUE(doc) << doc.error();
    const auto* root = doc.value().ClassAt(doc.value().root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Node");
    EXPECT_EQ(root->library(), "Lib");
    EXPECT_TRUE(std::holds_alternative<Null>(*root->Find("next")));
}

TEST(NrbfReader, FollowsForwardReferencesAndReusedLayouts) {
    // Object 1 points at 3 before 3 has been read. The ClassWithId record then gives id 3 and
    // borrows the layout of object 1, so it carries no names or types, just the value of next,
    // here null.
    auto doc =
        Read(Start().Node(1).Ref(3).Record(R::ClassWithId).I32(3).I32(1).Null().End().bytes(),
             NodeOnly());
    ASSERT_TRUE(doc) << doc.error();
    // The inner ClassAt finds the root, Find gives its reference to 3, and the outer ClassAt
    // follows it.
    const auto* child = doc.value().ClassAt(*doc.value().ClassAt(doc.value().root)->Find("next"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->name(), "Node");
}

struct BadCase {
    const char* what;
    // A string that knows its length, because messages hold zero bytes.
    std::string bytes;
    // A fragment that the reader's message must contain, not the whole text.
    const char* error;
};

TEST(NrbfReader, RejectsDamagedAndHostileMessages) {
    MessageBuilder deep = Start();
    // Each node becomes the open next member of the one before, so 40 nodes stand inside each
    // other, 8 past the limit of 32.
    for (int i = 1; i <= 40; ++i) deep.Node(i);
    // A single null closes the innermost node, and with it the whole chain.
    deep.Null().End();

    // A chain of arrays by reference, each holding the next: deep without nesting records.
    MessageBuilder chain = Start().Node(1).Ref(100);
    // Arrays 100 to 139 have one slot pointing at the next id; 140 is empty and ends the chain.
    // These are top-level records, so counting nested records alone would let them pass: depth has
    // to be followed along references as well.
    for (int i = 100; i < 140; ++i) chain.Record(R::ArraySingleObject).I32(i).I32(1).Ref(i + 1);
    chain.Record(R::ArraySingleObject).I32(140).I32(0).End();

    // A count of 0x7FFFFFFF can be refused by comparing it with the bytes left. A run of empty
    // slots escapes that comparison, since five bytes can claim two billion slots, so it needs a
    // limit of its own. In the row for a string past the end, the bytes FF FF FF 7F are read as a
    // length in groups of seven bits, giving 268,435,455. The unreachable loop joins objects 3 and
    // 4, which a walk from root 1 never meets. C0 AF is an overlong form of '/', which UTF-8
    // forbids.
    const BadCase cases[] = {
        {"empty input", "", "unexpected end of data"},
        {"no header", MessageBuilder().Library(2, "Lib").bytes(), "no header"},
        {"version 2.0",
         MessageBuilder().Record(R::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0).bytes(),
         "unsupported version 2.0"},
        {"no message end", Start().Node(1).Null().bytes(), "unexpected end of data"},
        {"bytes after the end", Start().Node(1).Null().End().U8(0).bytes(), "1 bytes after"},
        {"foreign class", Start().Node(1, "Evil").Null().End().bytes(), "'Evil' is not allowed"},
        {"foreign member type",
         Start()
             .Record(R::ClassWithMembersAndTypes)
             .I32(1)
             .Str("Node")
             .I32(1)
             .Str("x")
             .U8(3)
             .Str("System.IO.FileInfo")
             .I32(2)
             .Null()
             .End()
             .bytes(),
         "'System.IO.FileInfo' is not allowed"},
        {"foreign array element",
         Start()
             .Node(1)
             .Ref(3)
             .Record(R::BinaryArray)
             .I32(3)
             .U8(0)
             .I32(1)
             .I32(0)
             .U8(4)
             .Str("Evil")
             .I32(2)
             .End()
             .bytes(),
         "'Evil' is not allowed"},
        {"unknown library",
         MessageBuilder().Header().Library(5, "Lib").Node(1).Null().End().bytes(),
         "unknown library 2"},
        {"library twice", Start().Library(2, "Again").Node(1).Null().End().bytes(),
         "library 2 is declared twice"},
        {"missing object", Start().Node(1).Ref(9).End().bytes(), "missing object 9"},
        {"missing root", MessageBuilder().Header(7).Library(2, "Lib").Node(1).Null().End().bytes(),
         "root object 7 is missing"},
        {"self loop", Start().Node(1).Ref(1).End().bytes(), "reached twice or through a loop"},
        {"loop of two",
         Start().Node(1).Ref(3).Record(R::ClassWithId).I32(3).I32(1).Ref(1).End().bytes(),
         "reached twice or through a loop"},
        {"unreachable loop",
         Start()
             .Node(1)
             .Null()
             .Record(R::ClassWithId)
             .I32(3)
             .I32(1)
             .Ref(4)
             .Record(R::ClassWithId)
             .I32(4)
             .I32(1)
             .Ref(3)
             .End()
             .bytes(),
         "not reachable from the root"},
        {"shared object",
         Start()
             .Record(R::ArraySingleObject)
             .I32(1)
             .I32(2)
             .Ref(3)
             .Ref(3)
             .Node(3)
             .Null()
             .End()
             .bytes(),
         "object 3 is reached twice"},
        {"id used twice", Start().Node(1).Ref(3).Node(3).Null().Node(3).Null().End().bytes(),
         "object id 3 is used twice"},
        {"unknown layout", Start().Record(R::ClassWithId).I32(1).I32(8).End().bytes(),
         "unknown class metadata 8"},
        {"member twice",
         Start()
             .Record(R::ClassWithMembersAndTypes)
             .I32(1)
             .Str("Node")
             .I32(2)
             .Str("a")
             .Str("a")
             .U8(0)
             .U8(0)
             .U8(8)
             .U8(8)
             .I32(2)
             .I32(0)
             .I32(0)
             .End()
             .bytes(),
         "member 'a' twice"},
        {"string length past the end",
         Start().Node(1).Record(R::BinaryObjectString).I32(3).I32(0x7FFFFFFF).End().bytes(),
         "more than the data left"},
        {"string length of six bytes",
         Start()
             .Node(1)
             .Record(R::BinaryObjectString)
             .I32(3)
             .Raw("\xFF\xFF\xFF\xFF\x7F")
             .End()
             .bytes(),
         "bad string length"},
        {"huge member count",
         Start()
             .Record(R::ClassWithMembersAndTypes)
             .I32(1)
             .Str("Node")
             .I32(0x7FFFFFFF)
             .End()
             .bytes(),
         "is more than the data left"},
        {"negative member count",
         Start().Record(R::ClassWithMembersAndTypes).I32(1).Str("Node").I32(-1).End().bytes(),
         "negative count"},
        {"huge primitive array",
         Start().Record(R::ArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(9).End().bytes(),
         "is more than the data left"},
        {"negative array length", Start().Record(R::ArraySingleObject).I32(1).I32(-5).End().bytes(),
         "negative length"},
        {"huge run of empty slots",
         Start()
             .Record(R::ArraySingleObject)
             .I32(1)
             .I32(0x7FFFFFFF)
             .Record(R::ObjectNullMultiple)
             .I32(0x7FFFFFFF)
             .End()
             .bytes(),
         "too many empty slots"},
        {"empty slots past the end",
         Start()
             .Record(R::ArraySingleObject)
             .I32(1)
             .I32(3)
             .Record(R::ObjectNullMultiple256)
             .U8(4)
             .End()
             .bytes(),
         "past the end of array 1"},
        {"empty slots in a member",
         Start().Node(1).Record(R::ObjectNullMultiple256).U8(2).End().bytes(),
         "empty slots outside an array"},
        {"two-dimensional array",
         Start().Record(R::BinaryArray).I32(1).U8(2).I32(2).I32(1).I32(1).U8(2).End().bytes(),
         "unsupported shape"},
        {"nested too deep", deep.bytes(), "nested deeper than 32"},
        {"referenced too deep", chain.bytes(), "nested deeper than 32"},
        {"bad boolean",
         Start().Record(R::ArraySinglePrimitive).I32(1).I32(1).U8(1).U8(2).End().bytes(),
         "bad boolean"},
        {"bad primitive type",
         Start().Record(R::ArraySinglePrimitive).I32(1).I32(1).U8(4).U8(0).End().bytes(),
         "bad primitive type 4"},
        {"bad member type",
         Start()
             .Record(R::ClassWithMembersAndTypes)
             .I32(1)
             .Str("Node")
             .I32(1)
             .Str("a")
             .U8(9)
             .End()
             .bytes(),
         "bad member type 9"},
        {"invalid UTF-8",
         Start().Node(1).Record(R::BinaryObjectString).I32(3).Str("\xC0\xAF").End().bytes(),
         "not valid UTF-8"},
        {"record out of place", Start().Null().End().bytes(), "unexpected record 10"},
    };
    for (const BadCase& c : cases) {
        auto doc = Read(c.bytes, NodeOnly());
        // Stops the test at the first message that is accepted, because there is no error text to
        // search then.
        ASSERT_FALSE(doc) << c.what;
        // Any refusal satisfies the line above; the fragment shows that the intended check made
        // it.
        EXPECT_NE(doc.error().find(c.error), std::string::npos)
            << c.what << ": got '" << doc.error() << "', want '" << c.error << "'";
    }
}

TEST(NrbfReader, RepeatedTextIsPaidForFromABudget) {
    // Each member declared with a library carries a copy of its name; each use of a
    // string is a copy for whoever reads it. Far more copies than the input could
    // honestly describe must fail instead of exhausting memory.
    std::string longName(60000, 'n');
    // The 20000 members below all name library 2, so copying its name for each costs 20000 * 60000
    // = 1.2 billion bytes, from a message of under 400,000 bytes.
    MessageBuilder layout = MessageBuilder().Header().Library(2, longName);
    layout.Record(R::ClassWithMembersAndTypes).I32(1).Str("Node").I32(20000);
    for (int i = 0; i < 20000; ++i) layout.Str(std::to_string(i));
    // The format wants all member names first, then all type bytes, then the class name and
    // library id that go with each type.
    for (int i = 0; i < 20000; ++i) layout.U8(4);
    // The message stops after the type information, so the budget has to run out while the layout
    // is being read. Any later and the reader would meet the end of the data and report that
    // instead.
    for (int i = 0; i < 20000; ++i) layout.Str("Node").I32(2);

    MessageBuilder strings = Start();
    // Slot 0 holds the string itself and the other 99999 refer to it. Copied out in full that is
    // 100000 * 60000 = 6 billion bytes, from about 560,000 bytes of input.
    strings.Record(R::ArraySingleObject).I32(1).I32(100000);
    strings.Record(R::BinaryObjectString).I32(2).Str(longName);
    for (int i = 1; i < 100000; ++i) strings.Ref(2);
    strings.End();

    for (const MessageBuilder* m : {&layout, &strings}) {
        auto doc = Read(m->bytes(), NodeOnly());
        ASSERT_FALSE(doc);
        EXPECT_NE(doc.error().find("too much repeated text"), std::string::npos) << doc.error();
    }
}

}  // namespace
}  // namespace engine::nrbf
