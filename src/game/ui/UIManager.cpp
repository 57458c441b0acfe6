/*
 * Measures the interface rectangle and derives the camera size, canvas matching and object scale
 * from the screen's shape. The measurements sit in a session record, not in the component, so the
 * static accessors also work without a manager. Awake registers the manager and fills blank
 * settings; Start then builds the share link from them and launches two coroutines.
 * ScreenSizeRoutine stores the first measurement, which lets LateUpdate begin comparing it with
 * the cached uiRect; on a difference it rescales, rechecks the orientation and then signals
 * listeners. Panel lists and links are forwarded to PanelRouter and StoreLinks.
 */
#include "game/ui/UIManager.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/DeviceInfo.h"
#include "engine/ui/Canvas.h"
#include "game/data/BuildSettings.h"
#include "game/engagement/FeedbackMail.h"
#include "game/engagement/StoreLinks.h"
#include "game/events/Session.h"
#include "game/gameplay/items/Tape.h"
#include "game/ui/PanelRouter.h"
#include "game/ui/UIAnimation.h"

namespace game {
namespace {

using engine::Vec2;

// What the screen fit measured in this session.
struct ScreenFitSession {
    // Awake sets the camera and Start the scaler; ScreenSizeRoutine uses both and tolerates either
    // being null.
    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::Camera> mainCamera;
    bool firstPass = true;  // the first measurement is still to come
    // Empty until UpdateUIScreenRect first runs; LateUpdate does nothing before that.
    std::optional<UIScreenRect> uiScreenRect;
    // The starting value falls in the table's neutral band, so scaleRatio() is 1 until something
    // is measured.
    float screenRatio = 1.78f;
    float originOrthoByScreen = 0;
    // Unknown lasts only until the first CheckDeviceOrientation, which picks Portrait or Landscape
    // and never goes back.
    UIManager::Orientation currentOrientation = UIManager::Orientation::Unknown;
};

ScreenFitSession& Fit() {
    return Session<ScreenFitSession>();
}

// Shared by the version labels and the feedback mail so both show the same text. The build number
// is a parameter because a scene may override the one in the build settings.
std::string VersionDetail(std::int32_t bundle) {
    return fmt::format("ver {} build {}", BuildSettings::Get().version, bundle);
}

// Compares the squared distance, so the tolerance is 0.00001 units. Around 1080 neighbouring
// floats are about 0.00012 apart, so at that size this amounts to exact equality.
bool Near(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

// Climbs to the topmost ancestor; a transform without a parent is its own root.
engine::Transform& RootOf(engine::Transform& t) {
    engine::Transform* root = &t;
    while (root->parent()) root = root->parent();
    return *root;
}

}  // namespace

// Lists the members that prefab data can set. uiRect and OnSizeChanged are left out because they
// are runtime state.
void UIManager::Describe(engine::Fields<UIManager>& f) {
    f("uiContainer", &UIManager::uiContainer)("bundleVersion", &UIManager::bundleVersion)(
        "versionBuildTexts", &UIManager::versionBuildTexts)("appIdDROI", &UIManager::appIdDROI)(
        "appIdIOS", &UIManager::appIdIOS)("email", &UIManager::email)(
        "emailCC", &UIManager::emailCC)("androidList", &UIManager::androidList)(
        "iOSList", &UIManager::iOSList)("scaleRatioTransform", &UIManager::scaleRatioTransform);
}

// Returns the slot itself, not a copy: Awake and OnDestroy write through it.
engine::Ref<UIManager>& UIManager::instance() {
    return Live<UIManager>();
}

bool& UIManager::TouchUI() {
    return Session<TapeSession>().touchUI;
}

std::string& UIManager::shareUrl() {
    return StoreLinks::shareUrl();
}

float& UIManager::screenRatio() {
    return Fit().screenRatio;
}

float& UIManager::originOrthoByScreen() {
    return Fit().originOrthoByScreen;
}

UIManager::Orientation& UIManager::currentOrientation() {
    return Fit().currentOrientation;
}

std::vector<engine::Ref<UIAnimation>>& UIManager::listScreen() {
    return PanelRouter::Registry().listScreen;
}

std::vector<engine::Ref<UIAnimation>>& UIManager::listPopup() {
    return PanelRouter::Registry().listPopup;
}

engine::Ref<UIAnimation>& UIManager::CurScreen() {
    return PanelRouter::Registry().CurScreen;
}

engine::Ref<UIAnimation>& UIManager::CurPopup() {
    return PanelRouter::Registry().CurPopup;
}

void UIManager::Awake() {
    // The manager that woke last takes the slot, replacing an earlier one.
    instance().Reset(this);
    Fit().mainCamera.Reset(engine::Camera::main());

    const BuildSettings& build = BuildSettings::Get();
    // A default for desktop; Start replaces it with the store page on Android and iOS.
    shareUrl() = build.shareUrl;
    // Values set in the scene win; only zero or empty ones are filled, the copy address included.
    // This must precede Start, whose labels and store links read these fields.
    if (bundleVersion == 0) bundleVersion = build.bundleVersion;
    if (appIdDROI.empty()) appIdDROI = build.appIdAndroid;
    if (appIdIOS.empty()) appIdIOS = build.appIdIOS;
    if (email.empty()) email = build.feedbackEmail;
    if (emailCC.empty()) emailCC = build.feedbackEmailCC;
}

void UIManager::Start() {
    Fit().canvasScaler.Reset(gameObject().GetComponent<engine::CanvasScaler>());
    engine::Time::targetFrameRate(60);
    // Skips empty list slots, so a prefab may leave gaps.
    auto hide = [](const std::vector<engine::Ref<engine::GameObject>>& list) {
        for (auto& g : list)
            if (g) g->SetActive(false);
    };
    switch (engine::DeviceInfo::Get().platform()) {
        case engine::DevicePlatform::Android:
            hide(androidList);
            shareUrl() = urlAndroid();
            break;
        case engine::DevicePlatform::IOS:
            hide(iOSList);
            shareUrl() = urlIOS();
            break;
        case engine::DevicePlatform::Desktop:
            break;
    }
    for (auto& label : versionBuildTexts)
        if (label) label->text = appVerstionDetail();
    // Both routines suspend with co_await, so the measurement can arrive after Start has returned.
    StartCoroutine(ScreenSizeRoutine());
    StartCoroutine(OrientationRoutine());
}

void UIManager::LateUpdate() {
    const std::optional<UIScreenRect>& uiScreenRect = Fit().uiScreenRect;
    if (!uiScreenRect) return;
    // The container is read only while the cached width is 0, so a layout that is not ready yet is
    // tried again next frame. Once a width is known, uiRect is kept.
    if (uiRect.width == 0)
        if (engine::RectTransform* container = UIContainer()) uiRect = container->rect();
    // Right after the first measurement the stored size may still be 0x0 while uiRect has become,
    // say, 1080x1920; that difference triggers the first full update. UpdateUIScreenRect then
    // copies uiRect into the record, so the next frame returns here.
    if (Near(uiScreenRect->size, uiRect.size()) && Near(uiScreenRect->position, uiRect.min()))
        return;
    // Listeners come last so that they read the new ratio, scale and orientation.
    UpdateUIScreenRect();
    CheckDeviceOrientation();
    OnSizeChanged.Invoke();
}

void UIManager::OnDestroy() {
    // Clears the slot only if it still holds this object; otherwise destroying an old manager
    // would drop the newer one that replaced it.
    if (instance().Get() == this) instance().Reset();
}

engine::RectTransform* UIManager::UIContainer() {
    UIManager* m = instance().Get();
    if (!m) return nullptr;
    // Falls back to the manager's own transform and remembers it. If that is not a RectTransform
    // the result stays null and the cast is repeated on the next call.
    if (!m->uiContainer)
        m->uiContainer.Reset(dynamic_cast<engine::RectTransform*>(&m->transform()));
    return m->uiContainer.Get();
}

void UIManager::UIContainer(engine::RectTransform* container) {
    // Without a manager the call has no effect.
    if (UIManager* m = instance().Get()) m->uiContainer.Reset(container);
}

void UIManager::ResetAllUIAnimaion(const std::function<void()>& actionOnDone) {
    PanelRouter::HideAll(actionOnDone);
}

// Takes height ÷ width and returns the scale of the first band whose upper bound is not exceeded.
// A 4:3 tablet held upright gives 1.333 and scales by 1.12; 1080x2160 gives 2 and scales by 0.96;
// above 2.06 the scale returns to 1.
float UIManager::ScaleRatioFor(float ratio) {
    if (std::isnan(ratio)) return 1;
    const double r = ratio;  // the table's bounds are doubles: 1.78f counts as at most 1.78
    if (r <= 1) return 1.22f;
    if (r <= 1.34) return 1.12f;
    if (r <= 1.67) return 1.02f;
    if (r <= 1.78) return 1;
    if (r <= 2) return 0.96f;
    if (r <= 2.06) return 0.95f;
    return 1;
}

UIManager::CameraFit UIManager::FitFor(Vec2 screen) {
    // Written as a negated test so that NaN is caught along with zero and negative sizes, before
    // the division.
    if (!(screen.x > 0 && screen.y > 0)) return {7.5f, false};
    // The screen's shape relative to 9:16. 1080x2400 gives 1.25 and a size of 9.375; 1536x2048
    // gives 0.75, a size of 10 and matching to the height.
    const float a = screen.y / screen.x / 1.7777778f;
    if (a < 1) return {7.5f / a, true};
    return {7.5f * a, false};
}

engine::Routine UIManager::ScreenSizeRoutine() {
    // Only the first manager of a session waits for the end of a frame and measures here; for
    // later ones firstPass is already false and the routine goes straight to the camera fit.
    for (int pass = 0; Fit().firstPass && pass < 1000; ++pass) {
        co_await engine::EndOfFrame{};
        UpdateUIScreenRect();
        Fit().firstPass = false;
    }
    const Vec2 screen = engine::DeviceInfo::Get().screenSize();
    if (!(screen.x > 0 && screen.y > 0))
        engine::Log::WarningF("[UIManager] screen of {}x{} pixels; camera left as it is", screen.x,
                              screen.y);
    const CameraFit fit = FitFor(screen);
    ScreenFitSession& measured = Fit();
    engine::Camera* camera = measured.mainCamera.Get();
    if (camera) camera->orthographicSize = fit.orthographicSize;
    // The scaler is touched only for screens wider than 9:16; otherwise it keeps its scene
    // setting.
    if (fit.matchHeight && measured.canvasScaler) measured.canvasScaler->matchWidthOrHeight = 1;
    // Recorded after the fit, so it holds the fitted size, or 0 without a camera.
    measured.originOrthoByScreen = camera ? camera->orthographicSize : 0;
}

void UIManager::UpdateUIScreenRect() {
    UIManager* m = instance().Get();
    const engine::UiRect r = m ? m->uiRect : engine::UiRect{};
    // Copies the cached uiRect rather than reading the container, which is LateUpdate's task.
    // Without a manager an empty rectangle is stored.
    Fit().uiScreenRect = UIScreenRect{r.size(), r.min()};
    // Before the container was read the size is 0: no ratio, which scales by 1.
    screenRatio() = r.width != 0 ? r.height / r.width : std::numeric_limits<float>::quiet_NaN();
    if (!m) return;
    const float s = scaleRatio();
    // Sets the local scale outright instead of multiplying, so repeated updates do not accumulate.
    for (auto& t : m->scaleRatioTransform)
        if (t) t->localScale({s, s, s});
}

void UIManager::CheckDeviceOrientation() {
    switch (engine::DeviceInfo::Get().orientation()) {
        case engine::DeviceOrientation::Portrait:
        case engine::DeviceOrientation::PortraitUpsideDown:
            ChangeOrientation(Orientation::Portrait);
            break;
        default:  // landscape either way, and every report that is no orientation of the screen
            ChangeOrientation(Orientation::Landscape);
            break;
    }
}

void UIManager::ChangeOrientation(Orientation newOrientation) {
    currentOrientation() = newOrientation;
}

engine::Routine UIManager::OrientationRoutine() {
    // Logs only an orientation already known in this session, before this routine's own check.
    if (currentOrientation() != Orientation::Unknown)
        engine::Log::InfoF("DeviceOrientation_{}", engine::EnumName(currentOrientation()));
    // CheckDeviceOrientation always settles on a value, so one pass normally ends the loop; the
    // frame limit bounds it regardless.
    for (int frame = 0; currentOrientation() == Orientation::Unknown && frame < 1000; ++frame) {
        CheckDeviceOrientation();
        if (currentOrientation() == Orientation::Unknown) co_await engine::NextFrame{};
    }
}

Vec2 UIManager::GetPosition(engine::RectTransform* rect, Position position) {
    constexpr Vec2 S = startAnchoredPosition2D;
    auto fail = [rect](std::string_view message) {
        engine::Log::ErrorF("[UIAnimaion] GetPosition: {} {}\n  at UIManager.GetPosition",
                            rect ? rect->gameObject().name() : std::string("(none)"), message);
        return Vec2{0, 0};
    };
    if (!rect) return fail("the panel has no RectTransform");
    auto* parentRect = dynamic_cast<engine::RectTransform*>(rect->parent());
    // A panel without a RectTransform parent is placed relative to the manager's container, which
    // may itself be null; the cases below then use the resting point.
    if (!parentRect) parentRect = UIContainer();
    // A panel with its own Canvas asks for that canvas's root. Otherwise the search climbs to the
    // topmost object and looks down from there.
    engine::Canvas* canvas =
        rect->gameObject().GetComponent<engine::Canvas>()
            ? engine::Canvas::RootOf(rect->gameObject())
            : RootOf(*rect).gameObject().GetComponentInChildren<engine::Canvas>();
    if (!canvas) return fail("no canvas above or below the panel");
    auto* canvasRect = dynamic_cast<engine::RectTransform*>(&canvas->transform());
    if (!canvasRect) return fail("the canvas has no RectTransform");
    const engine::UiRect R = canvasRect->rect();
    const engine::UiRect own = rect->rect();
    // Half the canvas plus the panel's extent on one side of its pivot. With a 1080 wide canvas
    // and panel and a pivot of 0.5 this is 540 + 540 = 1080, which puts a centre-anchored panel
    // just past the edge. The left and bottom edges use the negated offset.
    const float xOffset = R.width * 0.5f + own.width * rect->pivot.x;
    const float yOffset = R.height * 0.5f + own.height * rect->pivot.y;
    switch (position) {
        case Position::ParentPosition:
            return parentRect ? parentRect->anchoredPosition : S;
        case Position::LocalPosition:
            return parentRect ? Vec2{0, 0} : S;
        case Position::TopScreenEdge:
            return {S.x, yOffset};
        case Position::RightScreenEdge:
            return {xOffset, S.y};
        case Position::BottomScreenEdge:
            return {S.x, -yOffset};
        case Position::LeftScreenEdge:
            return {-xOffset, S.y};
    }
    // Reached only by a value that none of the cases handles.
    engine::Log::Warning(
        "[UIAnimaion] This should not happen! DoMoveIn in UIAnimator went to the default "
        "setting!");
    return S;
}

std::string UIManager::appVersion() {
    return BuildSettings::Get().version;
}

std::string UIManager::appVerstionDetail() const {
    return VersionDetail(bundleVersion);
}

std::string UIManager::urlAndroid() const {
    return StoreLinks::AndroidPage(appIdDROI);
}

std::string UIManager::urlIOS() const {
    return StoreLinks::IOSPage(appIdIOS);
}

std::string UIManager::screenshotFileName() {
    std::string name = BuildSettings::Get().productName;
    // Blanks become underscores and the rest is lowercased, so "My Game" gives "my_game.png". The
    // cast matters because std::tolower is undefined for negative char values.
    for (char& c : name)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + ".png";
}

void UIManager::OpenUrl(const std::string& url) {
    StoreLinks::Open(url);
}

std::string UIManager::escapeURL(std::string_view url) {
    return StoreLinks::EscapeUrl(url);
}

void UIManager::Feedback(const std::string& data) {
    const BuildSettings& build = BuildSettings::Get();
    // With a manager its fields are used, which Awake has completed from the build settings;
    // without one the build settings are read directly.
    const UIManager* m = instance().Get();
    const FeedbackMail mail{m ? m->email : build.feedbackEmail,
                            m ? m->emailCC : build.feedbackEmailCC,
                            VersionDetail(m ? m->bundleVersion : build.bundleVersion)};
    mail.Open(data);
}

float UIManager::DeviceDiagonalSizeInInches() {
    const engine::DeviceInfo& device = engine::DeviceInfo::Get();
    float dpi = device.dpi();
    // Also catches NaN, and keeps the divisions below from dividing by zero.
    if (!(dpi > 0)) {
        engine::Log::WarningF("[UIManager] the device reports {} dpi; counting 96", dpi);
        dpi = 96;
    }
    const engine::Vec2 screen = device.screenSize();
    // Pythagoras on the sides in inches: 1080x1920 at 480 dpi is 2.25 by 4, about 4.59. Above 6.5
    // only an extra log line is written; the result is the same.
    const float d = std::sqrt(std::pow(screen.x / dpi, 2.f) + std::pow(screen.y / dpi, 2.f));
    engine::Log::InfoF("Getting device inches: {}", d);
    if (d > 6.5f) engine::Log::InfoF("Tablets: {}", d);
    return d;
}

}  // namespace game
