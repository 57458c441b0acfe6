/*
 * Checks how a preferred language is chosen from a list of locale tags, and that the SDL locale
 * takes its list from the environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/services/FixedLocale.h"
#include "platform/services/SdlLocale.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable. The name is kept as a pointer, so it must outlive the
    // scope.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // An unset variable stays apart from an empty one: the first is removed again, the second
        // restored as empty.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(Locale, LanguageCodeFromTheListOrEnglish) {
    struct Case {
        std::vector<engine::LocaleTag> tags;
        const char* language;
    };
    // A blank tag is passed over, VI is lowered to vi, zh_CN is cut to zh, and an empty list falls
    // back to en.
    const Case cases[] = {
        {{{"pt", "BR"}, {"en", ""}}, "pt"},
        {{{"", ""}, {"VI", ""}}, "vi"},
        {{{"zh_CN", ""}}, "zh"},
        {{}, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::FixedLocale(c.tags).PreferredLanguage(), c.language);
}

TEST(Locale, SystemLanguageComesFromTheEnvironment) {
    ScopedEnv lang("LANG", "ko_KR.UTF-8");
    // Unset because it could otherwise add languages of the machine's own.
    ScopedEnv language("LANGUAGE", nullptr);
    platform::SdlLocale locale;
    const auto tags = locale.PreferredLocales();
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(tags[0].language, "ko");
    EXPECT_EQ(tags[0].country, "KR");
    EXPECT_EQ(locale.PreferredLanguage(), "ko");
}
