/*
 * Checks how the game picks its language at start and how a choice made in the popup reaches the
 * labels. The start tests run the whole scene several times on one data folder, so that what one
 * run stores decides what the next one shows. The popup test sets a language on an entry, chooses
 * it and compares each started label with the language table.
 */
#include "game/ui/LocalizationSetup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/io/Preferences.h"
#include "engine/kit/Localization.h"
#include "engine/services/FixedLocale.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/ui/LanguageObj.h"
#include "game/ui/LocalizationText.h"
#include "support/HeadlessWorld.h"

using game::LocalizationSetup;
namespace fs = std::filesystem;

namespace {

// The game started on a device whose language is `code`, on the data folder `data`.
std::string StartOn(const fs::path& data, const char* code) {
    // The locale has to be installed before the scene loads, because the language is settled while
    // the scene starts.
    engine::Services::SetLocale(
        std::make_shared<engine::FixedLocale>(std::vector<engine::LocaleTag>{{code, ""}}));
    HeadlessWorld w(1.f / 60, data);
    w.LoadPrefab("scenes/main.json");
    w.Step(2);
    std::string shown = engine::Localization::Global().CurrentLanguage();
    EXPECT_EQ(engine::Preferences::Global().GetString(LocalizationSetup::CurrentLanguage), shown);
    engine::Services::Reset();
    return shown;
}

fs::path Folder(const char* name) {
    // The process id keeps parallel test runs apart, and emptying the folder makes the next start
    // a first start.
    fs::path dir = fs::temp_directory_path() / (name + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(LocalizationSetup, FirstStartTakesTheDeviceLanguageOnceUnknownIsEnglish) {
    const fs::path pt = Folder("pagecraft_lang_pt_");
    EXPECT_EQ(StartOn(pt, "pt"), "English");
    // The first run stored English for the unknown "pt", and that stored value now wins over "ja",
    // which would have given Japanese on a fresh folder.
    EXPECT_EQ(StartOn(pt, "ja"), "English") << "a later device change is ignored";
    const fs::path ja = Folder("pagecraft_lang_ja_");
    EXPECT_EQ(StartOn(ja, "ja"), "Japanese");
    {
        engine::Preferences prefs(ja / "prefs.json");
        prefs.SetString(LocalizationSetup::CurrentLanguage, "Klingon");
        prefs.Save();
        // Saving goes through the global writer, so it is flushed before the next start reads the
        // file.
        engine::DataWriter::Global().Flush();
    }
    EXPECT_EQ(StartOn(ja, "ja"), "English") << "a stored language without a table";
    fs::remove_all(pt);
    fs::remove_all(ja);
}

// Choosing a language in the popup re-renders every label and stores the choice.
TEST(LocalizationSetup, ChoosingALanguageRefreshesEveryText) {
    HeadlessWorld w;
    engine::GameObject* scene = w.LoadPrefab("scenes/main.json");
    ASSERT_NE(scene, nullptr);
    w.Step(2);
    std::vector<game::LocalizationText*> labels;
    scene->GetComponentsInChildren(labels, true);
    ASSERT_GE(labels.size(), 15u);
    auto* entry = scene->GetComponentInChildren<game::LanguageObj>(true);
    ASSERT_NE(entry, nullptr);
    // Overwriting the entry's language makes the test independent of which entry the search found
    // first.
    entry->stringLanguage = "Russian";
    entry->Choose();
    EXPECT_EQ(engine::Preferences::Global().GetString(LocalizationSetup::CurrentLanguage),
              "Russian");
    EXPECT_EQ(w.PostsOf(game::EventID::ChangeLanguage).size(), 1u);
    for (auto* label : labels) {
        if (!label->txtObj) continue;  // not started: it reads the language when it starts
        // No touch screen here: labels with a desktop wording show that.
        const std::string& key =
            label->desktopID.empty() ? label->localizationID : label->desktopID;
        const std::string* russian = engine::Localization::Global().Find("Russian", key);
        ASSERT_NE(russian, nullptr) << key;
        // Labels with isUpper set are only checked for having a Russian entry, since their text
        // need not equal the table's.
        if (!label->isUpper) {
            EXPECT_EQ(label->txtObj->text, *russian) << key;
        }
    }
}
