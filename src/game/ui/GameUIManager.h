#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "game/events/EventParam.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UICore.h"

namespace game {

class UIHome;
class UIListLevel;
class UIPopupLanguage;
class UIPopupRate;
class UISetting;
class UISplash;

// The screen router: opens and closes the home screen, the level list, My pages, the
// settings, the
// language, rating and no-internet popups and the splash on the bus events that ask for
// them, runs the splash's progress bar, gives the app-open ad its moment during the first
// splash, checks the network every few levels and offers the rating after a win. The
// back key (Escape) closes the top popup, else goes back one screen.
// Prefab fields: UIListLevel, UISetting, UIPopupRate, UIPopupInternet, UIPopupLanguage,
// UISplash, UIHome, UIMyPages, aoaWaitLimit.
class GameUIManager : public engine::Component {
public:
    engine::Ref<game::UIListLevel> UIListLevel;
    engine::Ref<game::UISetting> UISetting;
    engine::Ref<game::UIPopupRate> UIPopupRate;
    engine::Ref<UIAnimation> UIPopupInternet;
    engine::Ref<game::UIPopupLanguage> UIPopupLanguage;
    engine::Ref<game::UISplash> UISplash;
    engine::Ref<game::UIHome> UIHome;
    engine::Ref<UICore> UIMyPages;  // the journal's screen, above the interface
    // How long the first splash waits for an app-open ad before it goes on without one.
    float aoaWaitLimit = 4;

    std::int32_t countdownCheckInternet = 0;
    bool firstSplash = true;
    // True in a session whose start was the first on this device.
    static bool& isFirstOpen();
    bool isSplashLoading = false;
    float minPercent = 0;
    float maxPercent = 1;
    float time = 0;
    float totalLoadTime = 0;
    bool aoaIsShowing = false;
    // The level number being played: the one a win is about, whichever handler of the
    // win runs first.
    std::int32_t playingLevel = 0;

    static void Describe(engine::Fields<GameUIManager>& f);

    void ShowListLevelHandler(const EventParam&);
    void HideListLevelHandle(const EventParam&);
    void ShowSettingHandler(const EventParam&);
    void HideSettingHandle(const EventParam&);
    void ShowLanguageHandler(const EventParam&);
    void HideLanguageHandler(const EventParam&);
    void ShowHomeHandler(const EventParam&);
    void HideHomeHandler(const EventParam&);
    void ShowMyPagesHandler(const EventParam&);
    void HideMyPagesHandler(const EventParam&);
    void InitLevelHandle(const EventParam&);
    void InternetHandle(const EventParam&);
    void WinLevelHandler(const EventParam&);
    void ShowSplashHandler(const EventParam&);
    void HideSplashHandler(const EventParam&);
    // A page that could not be built: the level list again, with a toast.
    void LevelLoadFailedHandler(const EventParam&);

    void DataManager_OnLoaded();
    void CheckAndShowRate();
    // The rating popup, with the medium rectangle under it.
    void ShowRate();
    void HideSplash(bool force);
    // Closes the top popup, else the top screen; false when nothing was open to close.
    bool Back();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine ShowAOA(float wait);
    // Shows an error toast once no splash or full-screen ad covers it, so the player sees it.
    engine::Routine ToastOnceSeen(std::string text);
    bool SplashActive() const;
};

}  // namespace game
