/*
 * Looks up texts and formats them for the display language, which is read anew on each call, so a
 * switch shows at the next call.
 */
#include "game/ui/Localized.h"

#include "engine/kit/LocaleText.h"
#include "engine/kit/Localization.h"

namespace game::Localized {
namespace {
const std::string& Language() {
    return engine::Localization::Global().CurrentLanguage();
}
}  // namespace

std::string Text(std::string_view key) {
    return engine::Localization::Global().Get(key);
}

std::string Upper(std::string_view key) {
    // Translates before raising the case, since capitals depend on the language.
    return engine::LocaleText::ToUpper(Text(key), Language());
}

std::string Format(std::string_view key, std::string_view arg) {
    std::string s = Text(key);
    // Only the first "{0}" is replaced: "Level {0}" with "7" gives "Level 7". A text without it
    // comes back unchanged.
    if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, arg);
    return s;
}

std::string Number(std::int64_t value) {
    return engine::LocaleText::FormatN0(value, Language());
}

}  // namespace game::Localized
