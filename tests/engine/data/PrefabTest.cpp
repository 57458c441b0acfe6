/*
 * Turns JSON descriptions of object trees into template objects and copies such trees into a
 * running scene, checking values, placement and references on the way. Decor declares one field
 * for each kind of value the tests load, and Page() supplies the JSON that the loading and copying
 * tests share. ParsePrefab makes the template, and its references are compared with objects looked
 * up by path. Instantiate then makes a copy whose inner references must lead into the copy. Bad
 * input runs under a LogCapture, so errors can be counted and read, and each test constructs an
 * Engine before it touches anything else.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Prefab.h"
#include "engine/loop/Engine.h"

using namespace engine;

namespace {

// The values leave a gap, so a loader that used a name's position in the list would give 1 for
// Bright instead of 3.
enum class Mood { Calm = 0, Bright = 3 };

// A plain struct, not a component. It is reached only through Decor's list, so its reference has
// to be resolved and remapped inside a list element.
struct Sticker {
    std::string name;
    Ref<GameObject> anchor;
    // These names also appear in error paths, such as stickers[0].anchor.
    static void Describe(Fields<Sticker>& f) {
        f("name", &Sticker::name)("anchor", &Sticker::anchor);
    }
};

// The defaults of count, size, glossy, label and mood all differ from the values in Page(), so a
// match after loading shows that the JSON was applied.
struct Decor : Component {
    int count = 1;
    float size = 0.5f;
    bool glossy = false;
    std::string label;
    Mood mood = Mood::Calm;
    Vec3 offset;
    Color tint;
    Ref<GameObject> target;
    Ref<Decor> buddy;
    std::vector<Sticker> stickers;
    // Left out of Describe because it records behaviour, not data: it stays 0 on a template and
    // reaches 1 on an active copy.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }

    // Each call on f gives back something callable, which lets the fields chain. A component key
    // that is not named here is refused, as 'colour' is below, except for type and enabled, which
    // belong to the component entry itself.
    static void Describe(Fields<Decor>& f) {
        f("count", &Decor::count)("size", &Decor::size)("glossy", &Decor::glossy)(
            "label", &Decor::label)("mood", &Decor::mood)("offset", &Decor::offset)(
            "tint", &Decor::tint)("target", &Decor::target)("buddy", &Decor::buddy)(
            "stickers", &Decor::stickers);
    }
};

struct Registered {
    Registered() { ComponentRegistry::Global().Register<Decor>("Decor"); }
};
// Constructed during static initialisation, so the type name is known before a test parses JSON
// that uses it.
const Registered registered;

// Never registered, so copies leave it out.
struct Unlisted : Component {};

// Paths start below the root, so it is "Book/Inside" and not "Page/Book/Inside". The buddy path
// names an object although the field refers to a component, so the loader has to find the Decor on
// Book. That second Decor sets no fields and is disabled.
Json Page() {
    return Json::parse(R"({
      "name": "Page", "position": [1, 2],
      "components": [ { "type": "Decor", "count": 4, "size": 2.5, "glossy": true,
                        "label": "hi", "mood": "Bright", "offset": [1, 2, 3],
                        "tint": "#FF7AA2", "target": "Book/Inside", "buddy": "Book",
                        "stickers": [ { "name": "star", "anchor": "Book/Inside" },
                                      { "name": "moon", "anchor": null } ] } ],
      "children": [
        { "name": "Book", "rotation": 90, "scale": 2,
          "components": [ { "type": "Decor", "enabled": false } ],
          "children": [ { "name": "Inside", "active": false } ] } ]
    })");
}

}  // namespace

// Lists the spellings that JSON may use for Mood. It stands outside the unnamed namespace because
// a template can only be specialised in a scope that encloses its own namespace.
template <>
struct engine::EnumNames<Mood> {
    static constexpr std::array<std::pair<std::string_view, Mood>, 2> values{
        {{"Calm", Mood::Calm}, {"Bright", Mood::Bright}}};
};

TEST(Prefab, LoadsFieldsReferencesAndPlacement) {
    Engine e;
    auto tpl = ParsePrefab(Page(), "page.json");
    ASSERT_TRUE(tpl);
    auto* d = tpl->GetComponent<Decor>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->awakeCount, 0) << "a template never wakes";
    EXPECT_EQ(d->count, 4);
    EXPECT_FLOAT_EQ(d->size, 2.5f);
    EXPECT_TRUE(d->glossy);
    EXPECT_EQ(d->label, "hi");
    EXPECT_EQ(d->mood, Mood::Bright);
    EXPECT_EQ(d->offset, (Vec3{1, 2, 3}));
    // Green is the second pair of hex digits: 0x7A is 122, and 122 / 255 is about 0.478.
    EXPECT_NEAR(d->tint.g, 0x7A / 255.f, 1e-6);
    Transform* inside = tpl->transform().Find("Book/Inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(d->target.Get(), &inside->gameObject());
    EXPECT_EQ(d->buddy.Get(), tpl->transform().Find("Book")->gameObject().GetComponent<Decor>());
    ASSERT_EQ(d->stickers.size(), 2u);
    EXPECT_EQ(d->stickers[0].anchor.Get(), &inside->gameObject());
    // A null in the JSON gives an empty reference and does not make the load fail.
    EXPECT_FALSE(d->stickers[1].anchor);
    EXPECT_FALSE(inside->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(tpl->transform().Find("Book")->localEulerAngles().z, 90);
    EXPECT_FALSE(d->buddy->enabled());
}

TEST(Prefab, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    Engine e;
    auto& outside = GameObject::Create("Outside");
    auto tpl = ParsePrefab(Page(), "page.json");
    ASSERT_TRUE(tpl);
    // Fills the anchor that the JSON left null with an object outside the template's tree, so a
    // single copy has to handle both inner and outer references.
    tpl->GetComponent<Decor>()->stickers[1].anchor = Ref<GameObject>(outside);

    auto& holder = GameObject::Create("Holder");
    GameObject& copy = Instantiate(*tpl, &holder.transform());
    auto* d = copy.GetComponent<Decor>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->awakeCount, 1) << "an active copy wakes in the scene";
    EXPECT_EQ(d->count, 4);
    GameObject& inside = copy.transform().Find("Book/Inside")->gameObject();
    EXPECT_EQ(d->target.Get(), &inside) << "follows the copy, not the template";
    EXPECT_EQ(d->stickers[0].anchor.Get(), &inside);
    EXPECT_EQ(d->stickers[1].anchor.Get(), &outside) << "outside references are kept";
    EXPECT_EQ(d->buddy.Get(), copy.transform().Find("Book")->gameObject().GetComponent<Decor>());
    EXPECT_EQ(copy.transform().parent(), &holder.transform());
    // The JSON gives only two numbers, [1, 2], so z stays 0, and hanging the copy under a parent
    // leaves its local position as it was.
    EXPECT_EQ(copy.transform().localPosition(), (Vec3{1, 2, 0}));
    EXPECT_FALSE(inside.activeSelf());
    EXPECT_FALSE(d->buddy->enabled());
}

// The three Decors form a ring: lead to first, first to second, second to lead. Unlisted comes
// before first and second on Shelf and is missing from the copy, so matching components by plain
// index would go wrong: index 1 among the three added to Shelf is first, but index 1 among the two
// copied is second.
TEST(Prefab, InstantiateRemapsReferencesPastALeftOutComponent) {
    Engine e;
    auto& page = GameObject::Create("Page");
    auto& shelf = GameObject::Create("Shelf");
    shelf.transform().SetParent(&page.transform(), false);
    auto& lead = page.AddComponent<Decor>();
    shelf.AddComponent<Unlisted>();
    auto& first = shelf.AddComponent<Decor>();
    auto& second = shelf.AddComponent<Decor>();
    lead.buddy = Ref<Decor>(first);
    first.buddy = Ref<Decor>(second);
    second.buddy = Ref<Decor>(lead);

    LogCapture logs;
    // The source is an ordinary scene object, not a parsed template, and no parent is given.
    GameObject& copy = Instantiate(page);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1) << "the left-out component is named";
    auto decors = copy.transform().Find("Shelf")->gameObject().GetComponents<Decor>();
    ASSERT_EQ(decors.size(), 2u);
    auto* copyLead = copy.GetComponent<Decor>();
    EXPECT_EQ(copyLead->buddy.Get(), decors[0]);
    EXPECT_EQ(decors[0]->buddy.Get(), decors[1]);
    EXPECT_EQ(decors[1]->buddy.Get(), copyLead);
}

// Each case must return nothing and log exactly one error that holds both the file name and the
// expected text.
TEST(Prefab, BadInputLoadsNothingAndNamesFileObjectAndField) {
    struct Case {
        const char* json;
        // Looked for anywhere in the message, so a case may leave out the object path when only
        // the field matters.
        const char* expected;
    };
    // The range cases are valid JSON numbers that do not fit their targets. 1e39 fits a double but
    // exceeds the largest float, about 3.4e38. The two layer values are the unsigned 64-bit
    // maximum and the signed 64-bit minimum; cut to 32 bits unchecked, they would become -1 and 0
    // and look like plain numbers.
    const Case cases[] = {
        {R"({"name":"P","components":[{"type":"Nope"}]})",
         "object 'P', field 'type': unknown component type 'Nope'"},
        {R"({"name":"P","children":[{"name":"C","components":[{"type":"Decor","colour":1}]}]})",
         "object 'P/C', field 'colour': unknown field"},
        {R"({"name":"P","components":[{"type":"Decor","count":"four"}]})",
         "object 'P', field 'count': expected a whole number"},
        {R"({"name":"P","components":[{"type":"Decor","target":"Missing/Thing"}]})",
         "object 'P', field 'target': no object at path 'Missing/Thing'"},
        {R"({"name":"P","components":[{"type":"Decor","stickers":[{"name":"a","anchor":"X"}]}]})",
         "field 'stickers[0].anchor': no object at path 'X'"},
        {R"({"name":"P","components":[{"type":"Decor","mood":"Grumpy"}]})",
         "field 'mood': unknown value 'Grumpy'"},
        {R"({"name":"P","wobble":3})", "field 'wobble': unknown object key"},
        {R"({"name":"P","children":[{"position":[1,2]}]})", "every object needs a name"},
        // Wrong types, removed keys and numbers beyond range.
        {R"({"name":5})", "field 'name': every object needs a name"},
        {R"({"name":"P","children":[{"name":["C"]}]})", "field 'name': every object needs a name"},
        {R"({"name":"P","components":[{"count":1}]})", "every component needs a type"},
        {R"({"name":"P","components":[{"type":7}]})", "every component needs a type"},
        {R"({"name":"P","components":{"type":"Decor"}})", "field 'components': expected a list"},
        {R"({"name":"P","children":"C"})", "field 'children': expected a list"},
        {R"({"name":"P","active":1})", "field 'active': expected true or false"},
        {R"({"name":"P","position":[1,"2"]})", "field 'position': expected a list of numbers"},
        {R"({"name":"P","position":[1e39,0]})", "field 'position': number out of range"},
        {R"({"name":"P","rotation":-1e300})", "field 'rotation': number out of range"},
        {R"({"name":"P","scale":1e39})", "field 'scale': number out of range"},
        {R"({"name":"P","layer":18446744073709551615})", "field 'layer': number out of range"},
        {R"({"name":"P","layer":-9223372036854775808})", "field 'layer': number out of range"},
        {R"({"name":"P","components":[{"type":"Decor","size":1e300}]})",
         "field 'size': number out of range"},
        {R"({"name":"P","components":[{"type":"Decor","tint":[1,1,1e40]}]})",
         "field 'tint': number out of range"},
        {R"({"name":"P","components":[{"type":"Decor","stickers":[{"name":3}]}]})",
         "field 'stickers[0].name': expected a string"},
    };
    Engine e;
    for (const Case& c : cases) {
        // A new capture for each case keeps earlier errors out of this count.
        LogCapture logs;
        EXPECT_FALSE(ParsePrefab(Json::parse(c.json), "bad.json")) << c.json;
        // Stops the test here if nothing was logged, since the next checks read the first line.
        ASSERT_EQ(logs.Count(LogLevel::Error), 1) << c.json;
        EXPECT_NE(logs.Lines()[0].text.find(std::string("bad.json: ")), std::string::npos);
        EXPECT_NE(logs.Lines()[0].text.find(c.expected), std::string::npos)
            << "for " << c.json << "\n got: " << logs.Lines()[0].text;
    }
}

TEST(Prefab, UnreadableOrMalformedFileLogsOnce) {
    Engine e;
    auto dir = std::filesystem::temp_directory_path() / "pagecraft_prefab_test";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadPrefab opens the file.
    std::ofstream(dir / "broken.json") << "{ \"name\": ";
    // One file exists but ends in the middle of a value, the other was never written; both must
    // give one error that names the path.
    for (auto file : {dir / "broken.json", dir / "absent.json"}) {
        LogCapture logs;
        EXPECT_FALSE(LoadPrefab(file));
        ASSERT_EQ(logs.Count(LogLevel::Error), 1);
        EXPECT_NE(logs.Lines()[0].text.find(file.string()), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}
