/*
 * Tests the language tables and the per-language text helpers. The shipped tables come from the
 * source tree through Shipped() and are compared with English key by key; a second set, written
 * into the test's own data folder, shows how loading treats broken input. HeadlessWorld supplies
 * that folder and catches log lines, so it is created before the lookups whose log is checked.
 */
#include "engine/kit/Localization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/kit/LocaleText.h"
#include "support/HeadlessWorld.h"

using engine::Localization;
namespace LocaleText = engine::LocaleText;

namespace {

// In alphabetical order, because the list from Languages() is compared element by element.
const std::vector<std::string> kLanguages{"Chinese", "English",   "French", "German",
                                          "Italian", "Japanese",  "Korean", "Russian",
                                          "Spanish", "Vietnamese"};

// A failed load is recorded as a test failure, but the object is still returned and later checks
// run on it.
std::unique_ptr<Localization> Shipped() {
    auto l = std::make_unique<Localization>();
    EXPECT_TRUE(l->LoadTables(HeadlessWorld::SourcePath("assets/Resources/Localization")));
    return l;
}

}  // namespace

// Every shipped language has every English key, and none was left in English.
TEST(Localization, ShippedTablesAreCompleteAndTranslated) {
    auto shipped = Shipped();
    Localization& l = *shipped;
    ASSERT_EQ(l.Languages(), kLanguages);
    const std::vector<std::string> keys = l.Keys("English");
    ASSERT_FALSE(keys.empty());
    for (const std::string& language : kLanguages) {
        EXPECT_EQ(l.Keys(language), keys) << language << " has other keys than English";
        if (language == "English") continue;
        for (const std::string& key : keys) {
            const std::string* text = l.Find(language, key);
            ASSERT_NE(text, nullptr) << language << " misses " << key;
            EXPECT_FALSE(text->empty()) << language << "/" << key;
            // A translation that happens to be spelled as in English fails here too.
            EXPECT_NE(*text, *l.Find("English", key)) << language << "/" << key << " is English";
        }
    }
}

TEST(Localization, SwitchingTellsListenersAndLooksUpWithFallbacks) {
    HeadlessWorld world;
    auto shipped = Shipped();
    Localization& l = *shipped;
    int told = 0;
    // Declared after told and shipped, so the connection is destroyed before the counter and the
    // event it refers to.
    engine::Connection listening = l.LocalizationChanged.AddListener([&] { ++told; });
    EXPECT_EQ(l.Get("Play"), "Play");
    EXPECT_TRUE(l.CurrentLanguage("Japanese"));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(l.Get("Play"), "プレイ");
    EXPECT_EQ(l.Get(""), "");
    EXPECT_EQ(l.Get("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(world.Logged("no text for \"NoSuchKey\"").size(), 1u);
    l.Get("NoSuchKey");
    EXPECT_EQ(world.Logged("no text for \"NoSuchKey\"").size(), 1u) << "logged once";

    // A language without a table is refused: the current one stays and no listener is told, so the
    // count remains 1.
    EXPECT_FALSE(l.CurrentLanguage("Portuguese"));
    EXPECT_EQ(l.CurrentLanguage(), "Japanese");
    EXPECT_EQ(told, 1);
}

TEST(Localization, DamagedTablesAreSkipped) {
    HeadlessWorld world;
    auto dir = world.dataFolder() / "tables";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "English.json") << R"({"Play": "Play", "Bad": 3})";
    std::ofstream(dir / "French.json") << "{not json";
    Localization l;
    EXPECT_TRUE(l.LoadTables(dir));
    // French.json doesn't parse, so the whole language is missing. In English.json just the key
    // Bad goes, because its value 3 is no string.
    EXPECT_EQ(l.Languages(), std::vector<std::string>{"English"});
    EXPECT_EQ(l.Keys("English"), std::vector<std::string>{"Play"});
    EXPECT_FALSE(l.LoadTables(world.dataFolder() / "none"));
}

TEST(LocaleText, UpperCaseNumbersAndLengthFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* text;
        const char* upper;
    };
    // German ß becomes SS, so the result can have more letters than the input; Japanese has no
    // case and stays as it is.
    for (const Case& c :
         {Case{"English", "level", "LEVEL"}, Case{"Russian", "уровень", "УРОВЕНЬ"},
          Case{"Vietnamese", "tiếng việt", "TIẾNG VIỆT"}, Case{"German", "straße", "STRASSE"},
          Case{"Japanese", "レベル", "レベル"}})
        EXPECT_EQ(LocaleText::ToUpper(c.text, c.language), c.upper) << c.language;

    // Digits are grouped by three with the language's separator. A number below 1000 gets none,
    // and an unknown language still gives a result.
    EXPECT_EQ(LocaleText::FormatN0(1234567, "English"), "1,234,567");
    EXPECT_EQ(LocaleText::FormatN0(1234567, "German"), "1.234.567");
    EXPECT_EQ(LocaleText::FormatN0(230, "French"), "230");
    EXPECT_EQ(LocaleText::FormatN0(-5, "Unknown"), "-5");

    // Counts characters, not bytes: 日本語 takes nine bytes in UTF-8 and has length 3.
    EXPECT_EQ(LocaleText::Length("Tiếng Việt"), 10u);
    EXPECT_EQ(LocaleText::Length("日本語"), 3u);
    EXPECT_EQ(LocaleText::Length(""), 0u);
}
