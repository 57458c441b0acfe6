/*
 * Routes bus events to the game's screens and runs the splash with its progress and its opening
 * ad. The handlers in kListeners are on the bus while the component is enabled, and Back posts
 * some of the same hide events. DataManager_OnLoaded starts the first splash: Update advances it
 * while ShowAOA waits for an ad, and both can end it through HideSplash. They share firstSplash,
 * which is true until that opening run is over, and aoaIsShowing, which keeps the splash up behind
 * the ad.
 */
#include "game/ui/GameUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Preferences.h"
#include "engine/loop/Engine.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GoogleMobileAdsManager.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataManager.h"
#include "game/events/BusHandlerTable.h"
#include "game/events/Session.h"
#include "game/ui/CannotSaveNotice.h"
#include "game/ui/Localized.h"
#include "game/ui/UIHome.h"
#include "game/ui/UIListLevel.h"
#include "game/ui/UIPopupLanguage.h"
#include "game/ui/UIPopupRate.h"
#include "game/ui/UISetting.h"
#include "game/ui/UISplash.h"
#include "game/ui/UIToast.h"
#include "game/util/TimerManager.h"
#include "game/util/Util.h"

namespace game {
namespace {

using Router = GameUIManager;
const BusHandlerTable<Router> kListeners{
    {EventID::ShowListLevel, &Router::ShowListLevelHandler},
    {EventID::HideListLevel, &Router::HideListLevelHandle},
    {EventID::ShowSetting, &Router::ShowSettingHandler},
    {EventID::HideSetting, &Router::HideSettingHandle},
    {EventID::ShowLanguage, &Router::ShowLanguageHandler},
    {EventID::HideLanguage, &Router::HideLanguageHandler},
    {EventID::ShowHome, &Router::ShowHomeHandler},
    {EventID::HideHome, &Router::HideHomeHandler},
    {EventID::ShowMyPages, &Router::ShowMyPagesHandler},
    {EventID::HideMyPages, &Router::HideMyPagesHandler},
    {EventID::InitLevel, &Router::InitLevelHandle},
    {EventID::InternetConnection, &Router::InternetHandle},
    {EventID::WinLevel, &Router::WinLevelHandler},
    {EventID::ShowSplash, &Router::ShowSplashHandler},
    {EventID::HideSplash, &Router::HideSplashHandler},
    {EventID::LevelLoadFailed, &Router::LevelLoadFailedHandler},
};

bool Showing(const UICore* screen) {
    return screen && screen->state() != UIAnimStatus::IsHide;
}

void Post(const engine::Component& self, EventID id, const EventParam& p = {}) {
    EventDispatcherExtension::PostEvent(self, id, p);
}

struct FirstOpenSession {
    bool isFirstOpen = false;
};

}  // namespace

bool& GameUIManager::isFirstOpen() {
    return Session<FirstOpenSession>().isFirstOpen;
}

void GameUIManager::Describe(engine::Fields<GameUIManager>& f) {
    f("UIListLevel", &Router::UIListLevel)("UISetting", &Router::UISetting)(
        "UIPopupRate", &Router::UIPopupRate)("UIPopupInternet", &Router::UIPopupInternet)(
        "UIPopupLanguage", &Router::UIPopupLanguage)("UISplash", &Router::UISplash)(
        "UIHome", &Router::UIHome)("UIMyPages", &Router::UIMyPages)("aoaWaitLimit",
                                                                    &Router::aoaWaitLimit);
}

void GameUIManager::Awake() {
    DataManager::OnDataLoaded().AddListener(*this, [this] { DataManager_OnLoaded(); });
    engine::DataWriter::Global().onCannotWrite.AddListener(
        *this, [this](const engine::DataWriter::Trouble& trouble) {
            // The trouble is logged at once, but its toast waits in a coroutine until the player
            // can see it.
            StartCoroutine(ToastOnceSeen(LogCannotSave(trouble)));
        });
}

void GameUIManager::OnEnable() {
    kListeners.Register(*this);
}

void GameUIManager::OnDisable() {
    kListeners.Remove(*this);
}

void GameUIManager::ShowListLevelHandler(const EventParam&) {
    if (UIListLevel) UIListLevel->Show();
    AdsManager::ShowMREC(nullptr, "ListLevelScreen", "ListLevelScreen");
    SoundManager::Play("Button");
}

void GameUIManager::HideListLevelHandle(const EventParam&) {
    if (UIListLevel) UIListLevel->Hide();
    AdsManager::HideMREC();
    SoundManager::Play("Button");
}

void GameUIManager::ShowSettingHandler(const EventParam&) {
    if (UISetting) UISetting->Show(nullptr);
    AdsManager::ShowMREC(nullptr, "SettingScreen", "SettingScreen");
    SoundManager::Play("Button");
}

void GameUIManager::HideSettingHandle(const EventParam&) {
    if (UISetting) UISetting->Hide();
    AdsManager::HideMREC();
    SoundManager::Play("Button");
}

// Unlike the list and the settings, the language popup neither shows nor hides the medium
// rectangle, so one that is up stays.
void GameUIManager::ShowLanguageHandler(const EventParam&) {
    if (UIPopupLanguage) UIPopupLanguage->Show(nullptr);
    SoundManager::Play("Button");
}

void GameUIManager::HideLanguageHandler(const EventParam&) {
    if (UIPopupLanguage) UIPopupLanguage->Hide();
    SoundManager::Play("Button");
}

void GameUIManager::ShowHomeHandler(const EventParam&) {
    if (UIHome) UIHome->Show(nullptr);
}

void GameUIManager::HideHomeHandler(const EventParam&) {
    if (UIHome) UIHome->Hide();
}

void GameUIManager::ShowMyPagesHandler(const EventParam&) {
    if (UIMyPages) UIMyPages->Show(nullptr);
    SoundManager::Play("Button");
}

// Plays no sound, because the back button of UIMyPages plays it in its own listener.
void GameUIManager::HideMyPagesHandler(const EventParam&) {
    if (UIMyPages) UIMyPages->Hide();
}

void GameUIManager::DataManager_OnLoaded() {
    // The Ref turns null if this object is destroyed during the delay, and the post is then
    // skipped.
    engine::Ref<Router> self(this);
    TimerManager::DelayCall(1, [self] {
        if (self) Post(*self, EventID::ShowHome);
    });
    auto* data = DataManager::Instance();
    countdownCheckInternet = data->gameConfig.levelCountdown;
    auto& prefs = engine::Preferences::Global();
    isFirstOpen() = prefs.GetInt("isFirstOpen", 1) == 1;
    // Cleared at once, so the next start is no longer a first one; the rest of this run reads the
    // value held in the session.
    prefs.SetInt("isFirstOpen", 0);
    prefs.Save();
    isSplashLoading = true;
    // One second longer than the first wait of ShowAOA, 5 against 4 on a first start and 4 against
    // 3 later, so the ad is looked for before the splash has used up its time.
    totalLoadTime = isFirstOpen() ? 5.f : 4.f;
    StartCoroutine(ShowAOA(isFirstOpen() ? 4.f : 3.f));
}

engine::Routine GameUIManager::ToastOnceSeen(std::string text) {
    // A toast under the splash or a full-screen ad would go unseen, so both must be gone and the
    // toast screen must exist.
    co_await engine::WaitUntil{[this] {
        const auto* aoa = GoogleMobileAdsManager::Existing();
        return !SplashActive() && !AdsManager::isAdShowing() && !(aoa && aoa->isShowingAd()) &&
               UIToast::instance();
    }};
    UIToast::ShowError(text);
}

bool GameUIManager::SplashActive() const {
    return UISplash && UISplash->gameObject().activeSelf();
}

void GameUIManager::Update() {
    // Read before the early return, so the back key also works when no splash is loading.
    if (engine::InputSystem::Current().raw.backPressed()) Back();
    if (!isSplashLoading) return;
    // `time` is the share done, not seconds: with totalLoadTime 4, two seconds make 0.5. A total
    // of 0 adds nothing, which avoids a division by zero.
    if (totalLoadTime > 0) time += engine::Time::deltaTime() / totalLoadTime;
    float value = minPercent + (maxPercent - minPercent) * std::clamp(time, 0.f, 1.f);
    if (UISplash) UISplash->Setpercent(value);
    if (value >= 1) {
        // Lowering this flag also ends the wait in ShowAOA. If the ad is already up,
        // HideSplash(false) leaves the splash alone and the ad's callback takes it down.
        firstSplash = false;
        HideSplash(false);
        isSplashLoading = false;
    }
}

engine::Routine GameUIManager::ShowAOA(float wait) {
    co_await engine::WaitSeconds{wait};
    // The first splash waits for its ad a little, never for ever.
    const double giveUp = engine::Time::time() + aoaWaitLimit;
    auto available = [] {
        auto* aoa = GoogleMobileAdsManager::Existing();
        return aoa && aoa->IsAOAAdAvailable();
    };
    // Named: GCC 12 destroys a temporary awaitable holding a std::function twice.
    engine::WaitUntil adOrTimeUp{[this, available, giveUp] {
        // Ends at whichever comes first: an ad is ready, the time is up, or Update has finished
        // the first splash.
        return available() || engine::Time::time() >= giveUp || !firstSplash;
    }};
    co_await adOrTimeUp;
    // An ad that comes late would cover a level-load splash: it waits for the next return.
    if (!available() || !firstSplash || !SplashActive()) co_return;
    auto* aoa = GoogleMobileAdsManager::Existing();
    // Set before the ad is asked to show, so that from here on an unforced HideSplash keeps the
    // splash up.
    aoaIsShowing = true;
    aoa->adsPosition = "open_app";
    engine::Ref<Router> self(this);
    aoa->ShowAOAIfAvailable([self] {
        // The ad can outlive this object, so the Ref is tested before any member is touched.
        if (!self) return;
        self->firstSplash = false;
        self->HideSplash(true);
    });
}

void GameUIManager::ShowSplashHandler(const EventParam&) {
    // The opening splash has its own timing and ad, so events of a level load may neither restart
    // nor end it.
    if (firstSplash) return;
    // Progress starts over from 0 and this time takes 2 seconds.
    time = 0;
    if (UISplash) UISplash->gameObject().SetActive(true);
    totalLoadTime = 2;
    isSplashLoading = true;
}

void GameUIManager::HideSplashHandler(const EventParam&) {
    if (firstSplash) return;
    HideSplash(false);
}

void GameUIManager::HideSplash(bool force) {
    // While the ad is up only a forced call gets through, such as the one from the ad's own
    // callback.
    if (!force && aoaIsShowing) return;
    // Past this test UISplash is not null, and the work below runs once for each splash taken
    // down.
    if (!SplashActive()) return;
    aoaIsShowing = false;
    UISplash->gameObject().SetActive(false);
    // The end of a splash is used to load the next interstitial, unless one is ready or already
    // loading.
    if (auto* aoa = GoogleMobileAdsManager::Existing();
        aoa && !aoa->InterstitialIsReady() && !aoa->InterstitialIsLoading())
        aoa->RequestAndLoadInterstitialAd();
}

void GameUIManager::InitLevelHandle(const EventParam&) {
    auto* data = DataManager::Instance();
    if (auto current = data->CurrentStage()) playingLevel = current->level;
    const GameConfig& config = data->gameConfig;
    auto check = data->stagesAsset.StageStatus(config.levelStartCheck);
    // Counting begins only once the stage with exactly this index is unlocked; before that, level
    // starts leave the countdown as it is.
    if (check && check->index == config.levelStartCheck && check->isUnlocked) {
        // With levelCountdown 3 the network is tested at every third counted start, and the
        // countdown restarts whatever the answer.
        if (--countdownCheckInternet <= 0) {
            if (!Util::InternetConnection()) Post(*this, EventID::InternetConnection, false);
            countdownCheckInternet = config.levelCountdown;
        }
    }
    Post(*this, EventID::HideHome);
}

void GameUIManager::LevelLoadFailedHandler(const EventParam&) {
    // Back where the player chose the page, told why nothing opened.
    HideSplash(true);
    Post(*this, EventID::ShowHome);
    Post(*this, EventID::ShowListLevel);
    UIToast::ShowError(Localized::Text("PageCannotOpen"));
}

void GameUIManager::InternetHandle(const EventParam& p) {
    auto connected = p.AsBool();
    // An event that carries no bool changes nothing.
    if (!connected) return;
    if (!*connected) {
        if (UIPopupInternet) UIPopupInternet->Show();
        return;
    }
    if (UIPopupInternet) UIPopupInternet->Hide();
    // If the ads are not initialised yet, this event only starts that; a later one loads whichever
    // of the interstitial and the rewarded video is not ready.
    if (!AdsManager::isInit()) {
        AdsManager::Init();
        return;
    }
    if (!AdsManager::InterstitialIsReady()) AdsManager::InterLoad();
    if (!AdsManager::VideoRewaredIsReady()) AdsManager::RewardLoad();
}

void GameUIManager::WinLevelHandler(const EventParam&) {
    CheckAndShowRate();
}

void GameUIManager::CheckAndShowRate() {
    const GameConfig& config = DataManager::Instance()->gameConfig;
    if (engine::Preferences::Global().GetInt("rate", 0) == 1) return;
    // playingLevel was noted by InitLevelHandle when the level began. The test is for equality:
    // with showRateLevel 5, winning level 6 does not bring the popup.
    if (!config.isShowRate || playingLevel != config.showRateLevel) return;
    engine::Ref<Router> self(this);
    TimerManager::DelayCall(0.1f, [self] {
        if (self) self->ShowRate();
    });
}

void GameUIManager::ShowRate() {
    if (!UIPopupRate) return;
    UIPopupRate->Show(nullptr);
    AdsManager::ShowMREC(nullptr, "Rate Us", "Rate Us");
}

// Closes one screen per press and gives true when it did so or went home. The order of the tests
// is the order of closing: with the language popup open over the settings, the first press closes
// only the language.
bool GameUIManager::Back() {
    if (Showing(UIPopupRate.Get())) {
        UIPopupRate->Hide();
        return true;
    }
    if (Showing(UIPopupLanguage.Get())) {
        // Posted and not hidden directly, so the back key runs the same handler as any other
        // sender of the event.
        Post(*this, EventID::HideLanguage);
        return true;
    }
    if (Showing(UISetting.Get())) {
        Post(*this, EventID::HideSetting);
        return true;
    }
    if (Showing(UIMyPages.Get())) {
        Post(*this, EventID::HideMyPages);
        return true;
    }
    if (Showing(UIListLevel.Get())) {
        // A list that cannot go back ends the press here, so the way home below is not tried.
        if (!UIListLevel->CanGoBack()) return false;
        Post(*this, EventID::HideListLevel);
        return true;
    }
    // The no-internet popup stays until the network is back; the splash until it ends.
    if (UIPopupInternet && UIPopupInternet->status != UIAnimStatus::IsHide) return false;
    // Past this test no screen checked above is up and home is hidden, so back leads home.
    if (SplashActive() || !UIHome || Showing(UIHome.Get())) return false;
    AdsManager::HideMREC();
    Post(*this, EventID::ShowHome);
    return true;
}

}  // namespace game
