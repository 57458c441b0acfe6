#include "game/events/EventID.h"

namespace game {

std::string_view EventIDName(EventID id) {
    switch (id) {
#define PAGECRAFT_EVENT_NAME(n) \
    case EventID::n: return #n;
        PAGECRAFT_EVENT_NAME(None)
        PAGECRAFT_EVENT_NAME(InitLevel)
        PAGECRAFT_EVENT_NAME(InitLevelInfo)
        PAGECRAFT_EVENT_NAME(FinishLevel)
        PAGECRAFT_EVENT_NAME(ShowHint)
        PAGECRAFT_EVENT_NAME(ShowListLevel)
        PAGECRAFT_EVENT_NAME(HideListLevel)
        PAGECRAFT_EVENT_NAME(ShowSetting)
        PAGECRAFT_EVENT_NAME(HideSetting)
        PAGECRAFT_EVENT_NAME(ShowTutorial)
        PAGECRAFT_EVENT_NAME(LevelContent)
        PAGECRAFT_EVENT_NAME(Replay)
        PAGECRAFT_EVENT_NAME(ShowSplash)
        PAGECRAFT_EVENT_NAME(HideSplash)
        PAGECRAFT_EVENT_NAME(ShowHome)
        PAGECRAFT_EVENT_NAME(HideHome)
        PAGECRAFT_EVENT_NAME(InternetConnection)
        PAGECRAFT_EVENT_NAME(ShowLanguage)
        PAGECRAFT_EVENT_NAME(HideLanguage)
        PAGECRAFT_EVENT_NAME(ChangeLanguage)
        PAGECRAFT_EVENT_NAME(WinLevel)
        PAGECRAFT_EVENT_NAME(WinAllGame)
        PAGECRAFT_EVENT_NAME(SuggestTouchHint)
        PAGECRAFT_EVENT_NAME(ShowInterBetweenStep)
        PAGECRAFT_EVENT_NAME(LoadFirebaseDone)
        PAGECRAFT_EVENT_NAME(SelectItem)
        PAGECRAFT_EVENT_NAME(SelectItemDone)
        PAGECRAFT_EVENT_NAME(NextStep)
        PAGECRAFT_EVENT_NAME(UndoStep)
        PAGECRAFT_EVENT_NAME(CurlSuccess)
        PAGECRAFT_EVENT_NAME(TearSuccess)
        PAGECRAFT_EVENT_NAME(SelectMultipleItem)
        PAGECRAFT_EVENT_NAME(SelectMultipleItemDone)
        PAGECRAFT_EVENT_NAME(CanUndo)
        PAGECRAFT_EVENT_NAME(SealStamp)
        PAGECRAFT_EVENT_NAME(TapeDone)
        PAGECRAFT_EVENT_NAME(PinchtoZoom)
        PAGECRAFT_EVENT_NAME(ConfirmSlice)
        PAGECRAFT_EVENT_NAME(RestartSlice)
        PAGECRAFT_EVENT_NAME(StartSlice)
        PAGECRAFT_EVENT_NAME(DisableNextStep)
        PAGECRAFT_EVENT_NAME(EnableNextStep)
#undef PAGECRAFT_EVENT_NAME
    }
    return "Unknown";
}

}  // namespace game
