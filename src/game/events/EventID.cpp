/*
 * Gives each bus event id its text name, one table serving both directions. EventIDName searches
 * it by value to turn an id into text, and prefabs that name an event instead of numbering it
 * depend on the same spellings. A new id therefore needs a row here as well as an enumerator.
 */
#include "game/events/EventID.h"

// The length 45 is repeated in the header's declaration and must change with it. A row too many
// does not compile, but a row too few does: the spare slot is filled with an empty name and value
// 0, which is None. Changing a spelling breaks prefabs that use the old one.
const std::array<std::pair<std::string_view, game::EventID>, 45>
    engine::EnumNames<game::EventID>::values{{
        {"None", game::EventID::None},
        {"InitLevel", game::EventID::InitLevel},
        {"InitLevelInfo", game::EventID::InitLevelInfo},
        {"FinishLevel", game::EventID::FinishLevel},
        {"ShowHint", game::EventID::ShowHint},
        {"ShowListLevel", game::EventID::ShowListLevel},
        {"HideListLevel", game::EventID::HideListLevel},
        {"ShowSetting", game::EventID::ShowSetting},
        {"HideSetting", game::EventID::HideSetting},
        {"ShowTutorial", game::EventID::ShowTutorial},
        {"LevelContent", game::EventID::LevelContent},
        {"Replay", game::EventID::Replay},
        {"ShowSplash", game::EventID::ShowSplash},
        {"HideSplash", game::EventID::HideSplash},
        {"LevelLoadFailed", game::EventID::LevelLoadFailed},
        {"ShowHome", game::EventID::ShowHome},
        {"HideHome", game::EventID::HideHome},
        {"ShowMyPages", game::EventID::ShowMyPages},
        {"HideMyPages", game::EventID::HideMyPages},
        {"InternetConnection", game::EventID::InternetConnection},
        {"ShowLanguage", game::EventID::ShowLanguage},
        {"HideLanguage", game::EventID::HideLanguage},
        {"ChangeLanguage", game::EventID::ChangeLanguage},
        {"WinLevel", game::EventID::WinLevel},
        {"WinAllGame", game::EventID::WinAllGame},
        {"SuggestTouchHint", game::EventID::SuggestTouchHint},
        {"ShowInterBetweenStep", game::EventID::ShowInterBetweenStep},
        {"LoadFirebaseDone", game::EventID::LoadFirebaseDone},
        {"SelectItem", game::EventID::SelectItem},
        {"SelectItemDone", game::EventID::SelectItemDone},
        {"NextStep", game::EventID::NextStep},
        {"UndoStep", game::EventID::UndoStep},
        {"CurlSuccess", game::EventID::CurlSuccess},
        {"TearSuccess", game::EventID::TearSuccess},
        {"SelectMultipleItem", game::EventID::SelectMultipleItem},
        {"SelectMultipleItemDone", game::EventID::SelectMultipleItemDone},
        {"CanUndo", game::EventID::CanUndo},
        {"SealStamp", game::EventID::SealStamp},
        {"TapeDone", game::EventID::TapeDone},
        {"PinchtoZoom", game::EventID::PinchtoZoom},
        {"ConfirmSlice", game::EventID::ConfirmSlice},
        {"RestartSlice", game::EventID::RestartSlice},
        {"StartSlice", game::EventID::StartSlice},
        {"DisableNextStep", game::EventID::DisableNextStep},
        {"EnableNextStep", game::EventID::EnableNextStep},
    }};

namespace game {

// The view points into a string literal, so it stays valid for the whole run and may be kept.
std::string_view EventIDName(EventID id) {
    for (auto& [name, value] : engine::EnumNames<EventID>::values)
        if (value == id) return name;
    // Reached by numbers that have no enumerator, such as 20, which lies in the gap between
    // LevelContent and Replay.
    return "Unknown";
}

}  // namespace game
