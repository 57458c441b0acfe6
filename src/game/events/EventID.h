#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// The bus's event ids. The values are fixed: scenes and remote tools name them by number.
enum class EventID : std::int32_t {
    None = 0,
    InitLevel = 10,
    InitLevelInfo = 11,
    FinishLevel = 12,
    ShowHint = 13,
    ShowListLevel = 14,
    HideListLevel = 15,
    ShowSetting = 16,
    HideSetting = 17,
    ShowTutorial = 18,
    LevelContent = 19,
    Replay = 21,
    ShowSplash = 22,
    HideSplash = 23,
    LevelLoadFailed = 24,  // no page could be built for the entry; the screens take the player back
    ShowHome = 25,
    HideHome = 26,
    ShowMyPages = 27,
    HideMyPages = 28,
    InternetConnection = 32,
    ShowLanguage = 33,
    HideLanguage = 34,
    ChangeLanguage = 35,
    WinLevel = 50,
    WinAllGame = 51,
    SuggestTouchHint = 120,
    ShowInterBetweenStep = 200,
    LoadFirebaseDone = 300,
    SelectItem = 400,
    SelectItemDone = 401,
    NextStep = 402,
    UndoStep = 403,
    CurlSuccess = 404,
    TearSuccess = 405,
    SelectMultipleItem = 406,
    SelectMultipleItemDone = 407,
    CanUndo = 408,
    SealStamp = 409,
    TapeDone = 410,
    PinchtoZoom = 411,
    ConfirmSlice = 412,
    RestartSlice = 413,
    StartSlice = 414,
    DisableNextStep = 415,
    EnableNextStep = 416,
};

// The listener tier; handlers of a post run Early, then Normal, then Late.
enum class EventType : std::int32_t { Early = 0, Normal = 1, Late = 2 };

}  // namespace game

namespace engine {
template <class E>
struct EnumNames;

// Prefabs may name events instead of giving their numbers.
template <>
struct EnumNames<game::EventID> {
    static const std::array<std::pair<std::string_view, game::EventID>, 45> values;
};
}  // namespace engine
