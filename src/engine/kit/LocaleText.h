#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Language-aware text operations through ICU. Languages are named in English, as the
// translation tables are ("Russian", "Vietnamese"); an unknown name behaves as English.
namespace LocaleText {

// The ICU locale id of a language name: "Japanese" -> "ja"; "en" when unknown.
std::string LocaleId(std::string_view language);
// `utf8` in upper case by the rules of `language` (Turkish dotted i and the like).
std::string ToUpper(std::string_view utf8, std::string_view language);
// A whole number with the language's group separators, no decimals ("N0": 12,345).
std::string FormatN0(std::int64_t value, std::string_view language);
// Characters (code points) in `utf8`, not bytes.
std::size_t Length(std::string_view utf8);

}  // namespace LocaleText
}  // namespace engine
