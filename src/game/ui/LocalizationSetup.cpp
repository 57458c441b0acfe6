/*
 * Settles the display language while the scene wakes and keeps the text fonts in step with it.
 * Awake loads the tables, subscribes the fonts and then tries the session's language, the stored
 * one and the device's in that order. Choose is the one place that writes the preference.
 */
#include "game/ui/LocalizationSetup.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/Preferences.h"
#include "engine/kit/Localization.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene2d/RenderContext.h"
#include "engine/services/ILocale.h"
#include "engine/services/Services.h"
#include "game/events/Session.h"

namespace game {
namespace {

struct StartLanguageSession {
    std::string startLanguage;
};

}  // namespace

// Returns a reference into the session's state, so a caller sets the language by assigning to it;
// that must happen before Awake reads it.
std::string& LocalizationSetup::startLanguage() {
    return Session<StartLanguageSession>().startLanguage;
}

std::string LocalizationSetup::LanguageOfDevice(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kNames{{
        {"zh", "Chinese"},
        {"fr", "French"},
        {"de", "German"},
        {"it", "Italian"},
        {"ja", "Japanese"},
        {"ko", "Korean"},
        {"ru", "Russian"},
        {"es", "Spanish"},
        {"vi", "Vietnamese"},
    }};
    // Codes match exactly: "fr" gives "French", while "fr-CA" or "pt" falls through to English.
    for (auto [c, name] : kNames)
        if (c == code) return std::string(name);
    return "English";
}

void LocalizationSetup::Choose(const std::string& language) {
    auto& l = engine::Localization::Global();
    // A refused language returns here, so the stored value is never replaced by one that could not
    // be set.
    if (!l.CurrentLanguage(language)) return;
    auto& prefs = engine::Preferences::Global();
    prefs.SetString(CurrentLanguage, language);
    prefs.Save();
}

void LocalizationSetup::SetLocalization(const std::string& localization) {
    Choose(localization);
}

void LocalizationSetup::FollowWithFonts() {
    // Without a render device there are no fonts to switch, and the call does nothing.
    if (auto* device = engine::RenderContext::Device())
        device->SetTextLanguage(engine::Localization::Global().CurrentLanguage());
}

void LocalizationSetup::Start() {
    // Sets the fonts once even if the pick in Awake raised no change event.
    FollowWithFonts();
}

void LocalizationSetup::Awake() {
    auto& l = engine::Localization::Global();
    // The tables come first, since the checks below ask which languages exist.
    if (auto folder = engine::AssetPath(kTables)) l.LoadTables(*folder);
    // Chinese, Japanese and Korean share characters but not their shapes: the fonts follow.
    l.LocalizationChanged.AddListener(*this, FollowWithFonts);
    // Set directly and not through Choose, which would store it. A refused language falls through
    // to the stored one.
    if (const std::string& asked = startLanguage(); !asked.empty() && l.CurrentLanguage(asked))
        return;
    auto& prefs = engine::Preferences::Global();
    if (prefs.HasKey(CurrentLanguage)) {
        std::string stored = prefs.GetString(CurrentLanguage);
        if (l.HasLanguage(stored)) {
            l.CurrentLanguage(stored);
            return;
        }
        engine::Log::WarningF("[Localization] the stored language \"{}\" is unknown; English",
                              stored);
        // Choose overwrites the unknown name, so the next start finds a usable one.
        Choose(std::string(engine::Localization::kFallbackLanguage));
        return;
    }
    std::string device = LanguageOfDevice(engine::Services::Locale().PreferredLanguage());
    // A device language can be named above and still have no table, hence the check. The result is
    // stored, so later starts no longer ask the device.
    Choose(l.HasLanguage(device) ? device : std::string(engine::Localization::kFallbackLanguage));
}

}  // namespace game
