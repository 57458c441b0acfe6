/*
 * Maps English language names to ICU locales and does upper-casing, number formatting and
 * character counting with ICU. ToUpper and FormatN0 both pass through LocaleId, so they share its
 * English fallback. Text goes from UTF-8 to ICU's UTF-16 strings and back.
 */
#include "engine/kit/LocaleText.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <array>
#include <utility>

namespace engine::LocaleText {

std::string LocaleId(std::string_view language) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kIds{{
        {"English", "en"},
        {"Chinese", "zh"},
        {"French", "fr"},
        {"German", "de"},
        {"Italian", "it"},
        {"Japanese", "ja"},
        {"Korean", "ko"},
        {"Russian", "ru"},
        {"Spanish", "es"},
        {"Vietnamese", "vi"},
    }};
    // The match is exact, case included: "russian" gives "en".
    for (auto [name, id] : kIds)
        if (name == language) return std::string(id);
    return "en";
}

std::string ToUpper(std::string_view utf8, std::string_view language) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    // The result can be longer than the input: German "straße" becomes "STRASSE".
    s.toUpper(icu::Locale(LocaleId(language).c_str()));
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::string FormatN0(std::int64_t value, std::string_view language) {
    UErrorCode status = U_ZERO_ERROR;
    // ON_ALIGNED groups from four digits even where a locale would wait for five: Spanish 1234
    // gives "1.234".
    icu::UnicodeString s =
        icu::number::NumberFormatter::withLocale(icu::Locale(LocaleId(language).c_str()))
            .precision(icu::number::Precision::integer())
            .grouping(UNUM_GROUPING_ON_ALIGNED)
            .formatInt(value, status)
            .toString(status);
    // Both calls report into the same status, so one check covers them; a failure gives plain
    // digits.
    if (U_FAILURE(status)) return std::to_string(value);
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::size_t Length(std::string_view utf8) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    // A character outside the basic plane is two UTF-16 units but counts once; a combining mark
    // counts by itself.
    return static_cast<std::size_t>(s.countChar32());
}

}  // namespace engine::LocaleText
