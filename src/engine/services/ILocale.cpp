#include "engine/services/ILocale.h"

#include <cctype>

namespace engine {

std::string ILocale::PreferredLanguage() const {
    for (const auto& tag : PreferredLocales()) {
        std::string code;
        for (char c : tag.language)
            if (std::isalpha(static_cast<unsigned char>(c)))
                code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            else
                break;  // "en_US" or "en-US" handed as one string: keep the language
        if (!code.empty()) return code;
    }
    return "en";
}

}  // namespace engine
