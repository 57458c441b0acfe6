#pragma once
#include "engine/services/ILocale.h"

namespace engine {

// A language list set by hand: the default without a platform, and the one tests set.
class FixedLocale : public ILocale {
public:
    explicit FixedLocale(std::vector<LocaleTag> locales = {{"en", ""}})
        : locales_(std::move(locales)) {}
    std::vector<LocaleTag> PreferredLocales() const override { return locales_; }

private:
    std::vector<LocaleTag> locales_;
};

}  // namespace engine
