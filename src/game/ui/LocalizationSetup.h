#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace game {

// Loads the translation tables when the scene is made and picks the display language:
// the one stored under "CurrentLanguage", else the device's, else English. A stored
// language without a table (an old build's, an edited file) falls back to English too.
class LocalizationSetup : public engine::Component {
public:
    static constexpr const char* CurrentLanguage = "CurrentLanguage";
    // The tables' folder under the asset root.
    static constexpr const char* kTables = "Resources/Localization";

    // A language asked for on the command line: shown this session, over the stored
    // one, and not stored. Empty: none.
    static std::string& startLanguage();

    static void Describe(engine::Fields<LocalizationSetup>&) {}

    // The language name of a device language code ("ja" -> "Japanese"); English for any
    // language the game has no table for.
    static std::string LanguageOfDevice(std::string_view code);
    // Makes `localization` the display language and stores it.
    void SetLocalization(const std::string& localization);
    // Sets and stores the language; the stored value is what the next start uses.
    static void Choose(const std::string& language);

    void Awake() override;
    void Start() override;

private:
    // Chinese, Japanese and Korean share characters but not their shapes: the text
    // fonts follow the display language.
    static void FollowWithFonts();
};

}  // namespace game
