/*
 * Writes a document holding many kinds of record, reads it back and compares, then writes the copy
 * again and expects identical bytes. Everything() builds the document: parts are added first and
 * return references, which go into the fields of the root added last. Comparing bytes catches
 * losses that the checks on single values miss, but it needs the writer to give the same output
 * for equal documents. The last test hands the writer documents that contradict themselves and
 * expects an error.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/nrbf/MakeClass.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace engine::nrbf {
namespace {

using testing::Field;
using testing::MakeClass;
using testing::Prim;

const std::string kLib = "Lib, Version=1.2.3.4";

MemberType ArrayOf(BinaryType kind, PrimitiveType p = PrimitiveType::Int32) {
    return {kind, p, {}, {}};
}

// One of every primitive, every array record, null runs of every length class, shared
// strings, a shared empty array, values in place, a reused layout and a system class.
Document Everything() {
    Document d;
    // Many values sit at the edge of their range. In UTF-8 é takes two bytes and 日 three, so a
    // char has no fixed size; ts is minus one day in ticks of 100 ns.
    std::vector<Field> f = {
        Prim("b", true),
        Prim("u8", std::uint8_t{250}),
        Prim("c", Char{u'é'}),
        Prim("c3", Char{u'日'}),
        Prim("dec", *Decimal::FromText("-12.50")),
        Prim("d", -1.5e300),
        Prim("i16", std::int16_t{-30000}),
        Prim("i32", std::numeric_limits<std::int32_t>::min()),
        Prim("i64", std::numeric_limits<std::int64_t>::min()),
        Prim("i8", std::int8_t{-128}),
        Prim("f", 3.25f),
        Prim("ts", TimeSpan{-864000000000}),
        Prim("dt", DateTime{0x8000000000000001ull}),
        Prim("u16", std::uint16_t{65535}),
        Prim("u32", std::uint32_t{4000000000u}),
        Prim("u64", std::numeric_limits<std::uint64_t>::max()),
    };
    // One object used by s1, s2 and two of the arrays below, so the writer has to refer back to it
    // instead of repeating the text.
    ObjectRef text = d.Add(std::string("shared 日記"));
    f.push_back({"s1", MemberType::String(), text});
    f.push_back({"s2", MemberType::String(), text});
    f.push_back({"none", MemberType::String(), Null{}});
    // The field is declared as Object, so the type of 42 has to travel with the value.
    f.push_back({"boxed", MemberType::Object(), Primitive{std::int64_t{42}}});
    ClassObject here = MakeClass("Point", kLib, {Prim("x", 1), Prim("y", 2)}, true);
    f.push_back({"here", MemberType::Class("Point", kLib), d.Add(here)});
    f.push_back({"ver", MemberType::SystemClass("System.Version"),
                 d.Add(MakeClass("System.Version", "", {Prim("_Major", 1)}))});

    ArrayObject ints{MemberType::Of(PrimitiveType::Int32), {Primitive{1}, Primitive{-2}}};
    ArrayObject strings{MemberType::String(), {text, Null{}, d.Add(std::string("x"))}};
    // Once filled, slots 0, 2 to 4 and 6 to 305 are null: runs of 1, 3 and 300. The last is too
    // long for a count in one byte.
    ArrayObject objects{MemberType::Object(), {Null{}, Primitive{true}}};
    objects.items.insert(objects.items.end(), 3, Null{});
    objects.items.push_back(text);
    objects.items.insert(objects.items.end(), 300, Null{});
    ArrayObject points{MemberType::Class("Point", kLib), {}};
    // These take over the layout that here already has, so four points share one layout object.
    for (int i = 0; i < 3; ++i)
        points.items.push_back(
            d.Add(ClassObject{here.layout, {Primitive{i}, Primitive{-i}}, true}));
    ObjectRef empty = d.Add(ArrayObject{MemberType::Of(PrimitiveType::Byte), {}});
    f.push_back({"ints", ArrayOf(BinaryType::PrimitiveArray), d.Add(ints)});
    f.push_back({"strings", ArrayOf(BinaryType::StringArray), d.Add(strings)});
    f.push_back({"objects", ArrayOf(BinaryType::ObjectArray), d.Add(objects)});
    // An array of a class is declared with the class kind and [] in the name, unlike the three
    // arrays above.
    f.push_back({"points", MemberType::Class("Point[]", kLib), d.Add(points)});
    f.push_back({"empty1", MemberType::Object(), empty});
    f.push_back({"empty2", MemberType::Object(), empty});
    d.root = d.Add(MakeClass("Everything", kLib, f));
    return d;
}

// Point[] needs no entry of its own, though a member is declared with that name.
ReadOptions AllowEverything() {
    return {{"Everything", "Point", "System.Version"}, 32};
}

TEST(NrbfRoundTrip, WhatIsWrittenReadsBackTheSame) {
    Document original = Everything();
    auto bytes = Write(original);
    ASSERT_TRUE(bytes) << bytes.error();
    auto doc = Read(bytes.value(), AllowEverything());
    ASSERT_TRUE(doc) << doc.error();
    const Document& d = doc.value();
    const ClassObject* root = d.ClassAt(d.root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->library(), kLib);

    // Every member keeps its declared type, and every primitive its value.
    const ClassObject* before = original.ClassAt(original.root);
    // An assert, as the loop below indexes both documents with one counter.
    ASSERT_EQ(root->layout->memberNames, before->layout->memberNames);
    EXPECT_EQ(root->layout->memberTypes, before->layout->memberTypes);
    for (std::size_t i = 0; i < before->values.size(); ++i) {
        // References are checked further down by what they lead to, not by their number.
        if (!std::holds_alternative<Primitive>(before->values[i])) continue;
        EXPECT_EQ(root->values[i], before->values[i]) << before->layout->memberNames[i];
    }

    EXPECT_EQ(*d.StringAt(*root->Find("s2")), "shared 日記");
    EXPECT_EQ(*root->Find("s1"), *root->Find("s2")) << "one string, two uses";
    EXPECT_EQ(*root->Find("boxed"), Value(Primitive{std::int64_t{42}}));
    EXPECT_EQ(*d.ClassAt(*root->Find("here"))->Find("y"), Value(Primitive{2}));
    EXPECT_EQ(d.ClassAt(*root->Find("ver"))->library(), "");
    EXPECT_EQ(*root->Find("empty1"), *root->Find("empty2")) << "one empty array, two uses";
    const ArrayObject* objects = d.ArrayAt(*root->Find("objects"));
    ASSERT_EQ(objects->items.size(), 306u);
    EXPECT_EQ(objects->items[1], Value(Primitive{true}));
    EXPECT_EQ(*d.StringAt(objects->items[5]), "shared 日記");
    const ArrayObject* points = d.ArrayAt(*root->Find("points"));
    EXPECT_EQ(*d.ClassAt(points->items[2])->Find("y"), Value(Primitive{-2}));
    // Compares the pointers, not the contents.
    EXPECT_EQ(d.ClassAt(points->items[0])->layout, d.ClassAt(points->items[2])->layout)
        << "instances of one record layout share it";

    // Writing what was read gives the same bytes: nothing was lost or reordered.
    auto again = Write(d);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again.value(), bytes.value());
}

TEST(NrbfRoundTrip, WriterRefusesInconsistentDocuments) {
    // The member is declared as Int32 but holds a bool.
    Document wrongType;
    wrongType.root = wrongType.Add(
        MakeClass("A", "L", {{"n", MemberType::Of(PrimitiveType::Int32), Primitive{true}}}));
    auto bytes = Write(wrongType);
    ASSERT_FALSE(bytes);
    EXPECT_NE(bytes.error().find("member 'n' of 'A'"), std::string::npos) << bytes.error();

    // Nothing stands behind reference 7, as the document has a single object.
    Document dangling;
    dangling.root = dangling.Add(MakeClass("A", "L", {{"r", MemberType::Object(), ObjectRef{7}}}));
    EXPECT_FALSE(Write(dangling));

    Document shortInstance;
    ClassObject c = MakeClass("A", "L", {Prim("x", 1)});
    // The layout still lists x, but its value is gone: one member, no values.
    c.values.clear();
    shortInstance.root = shortInstance.Add(c);
    EXPECT_FALSE(Write(shortInstance));
}

}  // namespace
}  // namespace engine::nrbf
