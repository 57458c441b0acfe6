#include "game/ui/UIManager.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/DeviceInfo.h"
#include "engine/ui/Canvas.h"
#include "game/data/BuildSettings.h"
#include "game/ui/UIAnimation.h"

namespace game {
namespace {

using engine::Vec2;

bool Near(Vec2 a, Vec2 b) {
    Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

engine::Transform& RootOf(engine::Transform& t) {
    engine::Transform* root = &t;
    while (root->parent()) root = root->parent();
    return *root;
}

}  // namespace

void UIManager::Describe(engine::Fields<UIManager>& f) {
    f("uiContainer", &UIManager::uiContainer)("bundleVersion", &UIManager::bundleVersion)(
        "versionBuildTexts", &UIManager::versionBuildTexts)("appIdDROI", &UIManager::appIdDROI)(
        "appIdIOS", &UIManager::appIdIOS)("email", &UIManager::email)(
        "emailCC", &UIManager::emailCC)("androidList", &UIManager::androidList)(
        "iOSList", &UIManager::iOSList)("scaleRatioTransform", &UIManager::scaleRatioTransform);
}

void UIManager::Awake() {
    // A manager that finds none alive starts a new session (a new engine, a test): the
    // screen is measured and the registry filled afresh. One that takes over keeps both.
    if (!instance) {
        firstPass = true;
        uiScreenRect.reset();
        screenRatio = 1.78f;
        originOrthoByScreen = 0;
        currentOrientation = Orientation::Unknown;
        listScreen.clear();
        listPopup.clear();
        CurScreen.Reset();
        CurPopup.Reset();
    }
    instance.Reset(this);
    mainCamera.Reset(engine::Camera::main());

    const BuildSettings& build = BuildSettings::Get();
    shareUrl = build.shareUrl;
    if (bundleVersion == 0) bundleVersion = build.bundleVersion;
    if (appIdDROI.empty()) appIdDROI = build.appIdAndroid;
    if (appIdIOS.empty()) appIdIOS = build.appIdIOS;
    if (email.empty()) email = build.feedbackEmail;
    if (emailCC.empty()) emailCC = build.feedbackEmailCC;
}

void UIManager::Start() {
    canvasScaler.Reset(gameObject().GetComponent<engine::CanvasScaler>());
    engine::Time::targetFrameRate(60);
    auto hide = [](const std::vector<engine::Ref<engine::GameObject>>& list) {
        for (auto& g : list)
            if (g) g->SetActive(false);
    };
    switch (engine::DeviceInfo::Get().platform()) {
        case engine::DevicePlatform::Android:
            hide(androidList);
            shareUrl = urlAndroid();
            break;
        case engine::DevicePlatform::IOS:
            hide(iOSList);
            shareUrl = urlIOS();
            break;
        case engine::DevicePlatform::Desktop:
            break;
    }
    for (auto& label : versionBuildTexts)
        if (label) label->text = appVerstionDetail();
    StartCoroutine(ScreenSizeRoutine());
    StartCoroutine(OrientationRoutine());
}

void UIManager::LateUpdate() {
    if (!uiScreenRect) return;
    if (uiRect.width == 0)
        if (engine::RectTransform* container = UIContainer()) uiRect = container->rect();
    if (Near(uiScreenRect->size, uiRect.size()) && Near(uiScreenRect->position, uiRect.min()))
        return;
    UpdateUIScreenRect();
    CheckDeviceOrientation();
    OnSizeChanged.Invoke();
}

void UIManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

engine::RectTransform* UIManager::UIContainer() {
    UIManager* m = instance.Get();
    if (!m) return nullptr;
    if (!m->uiContainer)
        m->uiContainer.Reset(dynamic_cast<engine::RectTransform*>(&m->transform()));
    return m->uiContainer.Get();
}

void UIManager::UIContainer(engine::RectTransform* container) {
    if (UIManager* m = instance.Get()) m->uiContainer.Reset(container);
}

engine::RoutineHandle UIManager::DoStartCoroutine(engine::Routine routine) {
    if (UIManager* m = instance.Get()) return m->StartCoroutine(std::move(routine));
    return {};
}

void UIManager::DoStopCoroutine(const engine::RoutineHandle& handle) {
    if (UIManager* m = instance.Get()) m->StopCoroutine(handle);
}

void UIManager::ResetAllUIAnimaion(const std::function<void()>& actionOnDone) {
    for (auto& list : {listPopup, listScreen})
        for (auto& panel : list)
            if (panel) panel->Hide();
    if (actionOnDone) actionOnDone();
}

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
    if (!(screen.x > 0 && screen.y > 0)) return {7.5f, false};
    const float a = screen.y / screen.x / 1.7777778f;
    if (a < 1) return {7.5f / a, true};
    return {7.5f * a, false};
}

engine::Routine UIManager::ScreenSizeRoutine() {
    for (int pass = 0; firstPass && pass < 1000; ++pass) {
        co_await engine::EndOfFrame{};
        UpdateUIScreenRect();
        firstPass = false;
    }
    const Vec2 screen = engine::DeviceInfo::Get().screenSize();
    if (!(screen.x > 0 && screen.y > 0))
        engine::Log::WarningF("[UIManager] screen of {}x{} pixels; camera left as it is", screen.x,
                              screen.y);
    const CameraFit fit = FitFor(screen);
    engine::Camera* camera = mainCamera.Get();
    if (camera) camera->orthographicSize = fit.orthographicSize;
    if (fit.matchHeight && canvasScaler) canvasScaler->matchWidthOrHeight = 1;
    originOrthoByScreen = camera ? camera->orthographicSize : 0;
}

void UIManager::UpdateUIScreenRect() {
    UIManager* m = instance.Get();
    const engine::UiRect r = m ? m->uiRect : engine::UiRect{};
    uiScreenRect = UIScreenRect{r.size(), r.min()};
    // Before the container was read the size is 0: no ratio, which scales by 1.
    screenRatio = r.width != 0 ? r.height / r.width : std::numeric_limits<float>::quiet_NaN();
    if (!m) return;
    const float s = scaleRatio();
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
    currentOrientation = newOrientation;
}

engine::Routine UIManager::OrientationRoutine() {
    if (currentOrientation != Orientation::Unknown)
        engine::Log::InfoF("DeviceOrientation_{}", engine::EnumName(currentOrientation));
    for (int frame = 0; currentOrientation == Orientation::Unknown && frame < 1000; ++frame) {
        CheckDeviceOrientation();
        if (currentOrientation == Orientation::Unknown) co_await engine::NextFrame{};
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
    if (!parentRect) parentRect = UIContainer();
    engine::Canvas* canvas =
        rect->gameObject().GetComponent<engine::Canvas>()
            ? engine::Canvas::RootOf(rect->gameObject())
            : RootOf(*rect).gameObject().GetComponentInChildren<engine::Canvas>();
    if (!canvas) return fail("no canvas above or below the panel");
    auto* canvasRect = dynamic_cast<engine::RectTransform*>(&canvas->transform());
    if (!canvasRect) return fail("the canvas has no RectTransform");
    const engine::UiRect R = canvasRect->rect();
    const engine::UiRect own = rect->rect();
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
    engine::Log::Warning(
        "[UIAnimaion] This should not happen! DoMoveIn in UIAnimator went to the default "
        "setting!");
    return S;
}

}  // namespace game
