#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Text.h"

namespace game {

// Shows the text of `localizationID` in the label on the same object, from its start and
// again after every change of language. With a `desktopID`, that text shows where the
// pointer is a mouse (a hint that names the wheel instead of a pinch).
// Prefab fields: localizationID, desktopID, isUpper.
class LocalizationText : public engine::Component {
public:
    std::string localizationID;
    std::string desktopID;
    bool isUpper = false;
    engine::Ref<engine::Text> txtObj;

    static void Describe(engine::Fields<LocalizationText>& f) {
        f("localizationID", &LocalizationText::localizationID)(
            "desktopID", &LocalizationText::desktopID)("isUpper", &LocalizationText::isUpper);
    }

    void Refresh();
    void Start() override;
};

}  // namespace game
