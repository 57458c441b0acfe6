#include <gtest/gtest.h>

#include <limits>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace engine::nrbf {
namespace {

const std::string kLib = "Lib, Version=1.2.3.4";

Member Prim(std::string name, Primitive p) {
    return {std::move(name), MemberType::Of(TypeOf(p)), std::move(p)};
}

// One of every primitive, every array record, null runs of every length class, shared
// strings, a shared empty array, values in place and a system class.
Document Everything() {
    Document d;
    ClassObject root{"Everything", kLib, {}, false};
    auto& m = root.members;
    m.push_back(Prim("b", true));
    m.push_back(Prim("u8", std::uint8_t{250}));
    m.push_back(Prim("c", Char{u'é'}));
    m.push_back(Prim("c3", Char{u'日'}));
    m.push_back(Prim("dec", Decimal{"-12.50"}));
    m.push_back(Prim("d", -1.5e300));
    m.push_back(Prim("i16", std::int16_t{-30000}));
    m.push_back(Prim("i32", std::numeric_limits<std::int32_t>::min()));
    m.push_back(Prim("i64", std::numeric_limits<std::int64_t>::min()));
    m.push_back(Prim("i8", std::int8_t{-128}));
    m.push_back(Prim("f", 3.25f));
    m.push_back(Prim("ts", TimeSpan{-864000000000}));
    m.push_back(Prim("dt", DateTime{0x8000000000000001ull}));
    m.push_back(Prim("u16", std::uint16_t{65535}));
    m.push_back(Prim("u32", std::uint32_t{4000000000u}));
    m.push_back(Prim("u64", std::numeric_limits<std::uint64_t>::max()));
    ObjectRef text = d.Add(std::string("shared 日記"));
    m.push_back({"s1", MemberType::String(), text});
    m.push_back({"s2", MemberType::String(), text});
    m.push_back({"none", MemberType::String(), Null{}});
    m.push_back({"boxed", MemberType::Object(), Primitive{std::int64_t{42}}});
    ClassObject point{"Point", kLib, {Prim("x", 1), Prim("y", 2)}, true};
    m.push_back({"here", MemberType::Class("Point", kLib), d.Add(point)});
    ClassObject sys{"System.Version", "", {Prim("_Major", 1)}, false};
    m.push_back({"ver", MemberType::SystemClass("System.Version"), d.Add(sys)});

    ArrayObject ints{MemberType::Of(PrimitiveType::Int32), {Primitive{1}, Primitive{-2}}};
    ArrayObject strings{MemberType::String(), {text, Null{}, d.Add(std::string("x"))}};
    ArrayObject objects{MemberType::Object(), {}};
    objects.items.push_back(Null{});
    objects.items.push_back(Primitive{true});
    objects.items.insert(objects.items.end(), 3, Null{});
    objects.items.push_back(text);
    objects.items.insert(objects.items.end(), 300, Null{});
    ArrayObject points{MemberType::Class("Point", kLib), {}};
    for (int i = 0; i < 3; ++i)
        points.items.push_back(
            d.Add(ClassObject{"Point", kLib, {Prim("x", i), Prim("y", -i)}, true}));
    ObjectRef empty = d.Add(ArrayObject{MemberType::Of(PrimitiveType::Byte), {}});
    m.push_back({"ints", MemberType{BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}},
                 d.Add(ints)});
    m.push_back({"strings", MemberType{BinaryType::StringArray, PrimitiveType::Int32, {}, {}},
                 d.Add(strings)});
    m.push_back({"objects", MemberType{BinaryType::ObjectArray, PrimitiveType::Int32, {}, {}},
                 d.Add(objects)});
    m.push_back({"points", MemberType::Class("Point[]", kLib), d.Add(points)});
    m.push_back({"empty1", MemberType::Object(), empty});
    m.push_back({"empty2", MemberType::Object(), empty});
    d.root = d.Add(std::move(root));
    return d;
}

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

    // Every primitive member keeps its type and value.
    const ClassObject* before = original.ClassAt(original.root);
    for (const Member& m : before->members) {
        if (m.type.kind != BinaryType::Primitive) continue;
        const Member* got = root->Find(m.name);
        ASSERT_NE(got, nullptr) << m.name;
        EXPECT_EQ(got->type, m.type) << m.name;
        EXPECT_EQ(got->value, m.value) << m.name;
    }
    EXPECT_EQ(*d.StringAt(root->Find("s2")->value), "shared 日記");
    EXPECT_EQ(root->Find("s1")->value, root->Find("s2")->value) << "one string, two uses";
    EXPECT_EQ(root->Find("boxed")->value, Value(Primitive{std::int64_t{42}}));
    EXPECT_EQ(d.ClassAt(root->Find("here")->value)->Find("y")->value, Value(Primitive{2}));
    EXPECT_EQ(d.ClassAt(root->Find("ver")->value)->library, "");
    EXPECT_EQ(d.ArrayAt(root->Find("objects")->value)->items.size(), 306u);
    EXPECT_EQ(d.ArrayAt(root->Find("objects")->value)->items[1], Value(Primitive{true}));
    EXPECT_EQ(d.ClassAt(d.ArrayAt(root->Find("points")->value)->items[2])->Find("y")->value,
              Value(Primitive{-2}));

    // Writing what was read gives the same bytes: nothing was lost or reordered.
    auto again = Write(d);
    ASSERT_TRUE(again) << again.error();
    EXPECT_EQ(again.value(), bytes.value());
}

TEST(NrbfRoundTrip, WriterRefusesInconsistentDocuments) {
    Document d;
    d.root = d.Add(ClassObject{
        "A", "L", {{"n", MemberType::Of(PrimitiveType::Int32), Primitive{true}}}, false});
    auto bytes = Write(d);
    ASSERT_FALSE(bytes);
    EXPECT_NE(bytes.error().find("member 'n' of 'A'"), std::string::npos) << bytes.error();

    Document dangling;
    dangling.root =
        dangling.Add(ClassObject{"A", "L", {{"r", MemberType::Object(), ObjectRef{7}}}, false});
    EXPECT_FALSE(Write(dangling));
}

}  // namespace
}  // namespace engine::nrbf
