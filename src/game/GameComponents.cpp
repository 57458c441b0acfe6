/*
 * Fills the engine's component registry with pairs of a C++ type and a text name, so that data
 * holding only the name can lead to the right type. It is one straight run of calls with no
 * condition, and no call uses the result of another. A component that prefab files should be able
 * to name needs two things here: its include above and its line in the function.
 */
#include "game/GameComponents.h"
#include "game/journal/JournalBook.h"
#include "game/journal/SavePictureButton.h"

#include "engine/data/ComponentRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GoogleMobileAdsManager.h"
#include "game/ads/MaxHelper.h"
#include "game/analytics/AppsflyerHelper.h"
#include "game/analytics/FirebaseManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrateManager.h"
#include "game/data/DataManager.h"
#include "game/engagement/InAppReviewClient.h"
#include "game/engagement/NotificationManager.h"
#include "game/events/EventDispatcher.h"
#include "game/events/RaiseEventHelper.h"
#include "game/events/RaiseEventInListHelper.h"
#include "game/flow/EffectManager.h"
#include "game/flow/GameCoreManager.h"
#include "game/flow/LevelManager.h"
#include "game/gameplay/items/Item.h"
#include "game/gameplay/items/Tape.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/CurlBook.h"
#include "game/gameplay/steps/DoingStep.h"
#include "game/gameplay/steps/DoingStepGif.h"
#include "game/gameplay/steps/DoingStepPeel.h"
#include "game/gameplay/steps/DoingStepSeals.h"
#include "game/gameplay/steps/DoingStepSlice.h"
#include "game/gameplay/steps/DoingStepTape.h"
#include "game/gameplay/steps/DoingStepTear.h"
#include "game/gameplay/steps/Sticker.h"
#include "game/journal/UIMyPages.h"
#include "game/ui/AdRoom.h"
#include "game/ui/AutoSetAnchorPosForIphonex.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/LanguageObj.h"
#include "game/ui/LocalizationSetup.h"
#include "game/ui/LocalizationText.h"
#include "game/ui/SelectItem.h"
#include "game/ui/UIAnimation.h"
#include "game/ui/UICanvasScale.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHome.h"
#include "game/ui/UIIngame.h"
#include "game/ui/UILevel.h"
#include "game/ui/UIListLevel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPopupInternet.h"
#include "game/ui/UIPopupLanguage.h"
#include "game/ui/UIPopupRate.h"
#include "game/ui/UISetting.h"
#include "game/ui/UISplash.h"
#include "game/ui/UITextScale.h"
#include "game/ui/UIToast.h"
#include "game/ui/UIToggle.h"
#include "game/ui/UIVibrate.h"
#include "game/util/ObjectPool.h"
#include "game/util/SelfRecycle.h"
#include "game/util/ShapeTransform.h"
#include "game/util/TimerManager.h"

namespace game {

// Has to run before a prefab that names one of these types is loaded; SetUpGame therefore calls it
// first, ahead of the sorting layers, the address table and the wiring.
void RegisterGameComponents() {
    // The registry is the global one, so the entries do not belong to a scene or to the session's
    // wiring, and clearing that wiring leaves them in place.
    auto& r = engine::ComponentRegistry::Global();
    // The text is written by hand and is independent of the template argument. Renaming a class in
    // C++ therefore does not rename it in the data: change the string only together with the
    // prefab files that spell it, or they no longer match.
    r.Register<EventDispatcher>("EventDispatcher");
    r.Register<DataManager>("DataManager");
    r.Register<SavePictureButton>("SavePictureButton");
    r.Register<RaiseEventHelper>("RaiseEventHelper");
    r.Register<RaiseEventInListHelper>("RaiseEventInListHelper");
    r.Register<TimerManager>("TimerManager");
    r.Register<ObjectPool>("ObjectPool");
    r.Register<SelfRecycle>("SelfRecycle");
    r.Register<ShapeTransform>("ShapeTransform");
    r.Register<UIAnimation>("UIAnimation");
    r.Register<UICore>("UICore");
    r.Register<UIManager>("UIManager");
    r.Register<UIToggle>("UIToggle");
    // The spelling is part of the data format, odd capitals included, so tidying it here alone
    // would break the match.
    r.Register<AutoSetAnchorPosForIphonex>("AutoSetAnchorPosForIphonex");
    r.Register<UICanvasScale>("UICanvasScale");
    r.Register<AdRoom>("AdRoom");
    r.Register<UITextScale>("UITextScale");
    r.Register<GameUIManager>("GameUIManager");
    r.Register<UISplash>("UISplash");
    r.Register<UIHome>("UIHome");
    r.Register<UIListLevel>("UIListLevel");
    // These two come from the journal folder although they stand among the screens; the registry
    // is flat, and neither the folder nor the namespace is part of the name.
    r.Register<UIMyPages>("UIMyPages");
    r.Register<JournalBook>("JournalBook");
    r.Register<UILevel>("UILevel");
    r.Register<UIIngame>("UIIngame");
    r.Register<SelectItem>("SelectItem");
    r.Register<UISetting>("UISetting");
    r.Register<UIPopupLanguage>("UIPopupLanguage");
    r.Register<LanguageObj>("LanguageObj");
    r.Register<UIPopupRate>("UIPopupRate");
    r.Register<UIPopupInternet>("UIPopupInternet");
    r.Register<UIToast>("UIToast");
    r.Register<LocalizationSetup>("LocalizationSetup");
    r.Register<LocalizationText>("LocalizationText");
    r.Register<Item>("Item");
    // The plain DoingStep and its more specific neighbours are separate entries. A prefab chooses
    // between them by the exact name, so "DoingStepTape" leads to DoingStepTape and not to
    // DoingStep, and a new kind of step needs a line of its own.
    r.Register<DoingStep>("DoingStep");
    r.Register<Tape>("Tape");
    r.Register<DoingStepTape>("DoingStepTape");
    r.Register<DoingStepSeals>("DoingStepSeals");
    r.Register<DoingStepGif>("DoingStepGif");
    r.Register<CurlBook>("CurlBook");
    r.Register<Sticker>("Sticker");
    r.Register<DoingStepPeel>("DoingStepPeel");
    r.Register<DoingStepTear>("DoingStepTear");
    r.Register<DoingStepSlice>("DoingStepSlice");
    r.Register<Level>("Level");
    r.Register<GameCoreManager>("GameCoreManager");
    r.Register<LevelManager>("LevelManager");
    r.Register<EffectManager>("EffectManager");
    r.Register<AdsManager>("AdsManager");
    // Both ad components are registered unconditionally. Registration only makes a type available
    // by name; it does not decide which network serves the ads.
    r.Register<MaxHelper>("MaxHelper");
    r.Register<GoogleMobileAdsManager>("GoogleMobileAdsManager");
    r.Register<FirebaseManager>("FirebaseManager");
    r.Register<AppsflyerHelper>("AppsflyerHelper");
    r.Register<NotificationManager>("NotificationManager");
    r.Register<InAppReviewClient>("InAppReviewClient");
    r.Register<SoundManager>("SoundManager");
    r.Register<MusicManager>("MusicManager");
    r.Register<VibrateManager>("VibrateManager");
    r.Register<UIVibrate>("UIVibrate");
}

}  // namespace game
