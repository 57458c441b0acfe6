#pragma once
#include "engine/services/ILocale.h"

namespace platform {

// The user's languages as the system reports them to SDL (on Linux from LANG and LANGUAGE).
class SdlLocale : public engine::ILocale {
public:
    std::vector<engine::LocaleTag> PreferredLocales() const override;
};

}  // namespace platform
