#pragma once
#include <string>
#include <vector>

namespace engine {

// One entry of the user's language list: ISO 639 language, ISO 3166 country (may be empty).
struct LocaleTag {
    std::string language;
    std::string country;
};

// The languages the user prefers, most wanted first.
class ILocale {
public:
    virtual ~ILocale() = default;
    virtual std::vector<LocaleTag> PreferredLocales() const = 0;
    // The first language code in lower case ("en", "pt", "zh"); "en" when none is known.
    std::string PreferredLanguage() const;
};

}  // namespace engine
