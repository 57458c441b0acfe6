#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Text.h"

namespace game {

// Shows the text of `localizationID` in the label on the same object, from its start and
// again after every change of language.
// Prefab fields: localizationID, isUpper.
class LocalizationText : public engine::Component {
public:
    std::string localizationID;
    bool isUpper = false;
    engine::Ref<engine::Text> txtObj;

    static void Describe(engine::Fields<LocalizationText>& f) {
        f("localizationID", &LocalizationText::localizationID)("isUpper",
                                                               &LocalizationText::isUpper);
    }

    void Refresh();
    void Start() override;
};

}  // namespace game
