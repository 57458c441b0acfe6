#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/UiRect.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/Fields.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIAnimation.h"

namespace game {

// The interface rectangle as last measured.
struct UIScreenRect {
    engine::Vec2 size;
    engine::Vec2 position;
};

// The scene component that adapts the interface to the device: it fits the camera and
// the canvas to the screen, scales chosen objects by the screen's shape, tracks the
// orientation, hides what does not belong on this platform and fills the version labels.
// The panel registry lives with the PanelRouter and the links and the feedback mail with
// the engagement folder; their old names here lead there. Application ids and the
// feedback address come from the build settings (settings/build.json) unless the scene
// sets them.
// Prefab fields: uiContainer, bundleVersion, versionBuildTexts, appIdDROI, appIdIOS, email,
// emailCC, androidList, iOSList, scaleRatioTransform.
class UIManager : public engine::Component {
public:
    // Slide end points: the panels' own.
    using Position = UIAnimation::MovePosition;
    enum class Orientation { Landscape = 0, Portrait = 1, Unknown = 2 };
    using ScreenSizeChangedDelegate = engine::Signal<>;

    engine::Ref<engine::RectTransform> uiContainer;
    std::int32_t bundleVersion = 0;  // 0: the build settings' number
    std::vector<engine::Ref<engine::Text>> versionBuildTexts;
    std::string appIdDROI;  // empty: from the build settings
    std::string appIdIOS;   // empty: from the build settings
    std::string email;      // empty: from the build settings
    std::string emailCC;    // empty: none
    std::vector<engine::Ref<engine::GameObject>> androidList;
    std::vector<engine::Ref<engine::GameObject>> iOSList;
    ScreenSizeChangedDelegate OnSizeChanged;
    std::vector<engine::Ref<engine::Transform>> scaleRatioTransform;
    engine::UiRect uiRect;

    static void Describe(engine::Fields<UIManager>& f);

    // This session's manager; none before one woke.
    static engine::Ref<UIManager>& instance();
    // Set by the tape step while a finger is over the interface.
    static bool& TouchUI();
    static std::string& shareUrl();
    // What the screen fit measured: height ÷ width of the interface, the camera's size
    // after the fit, the orientation.
    static float& screenRatio();
    static float& originOrthoByScreen();
    static Orientation& currentOrientation();

    // The panel registry, kept by the PanelRouter.
    static std::vector<engine::Ref<UIAnimation>>& listScreen();
    static std::vector<engine::Ref<UIAnimation>>& listPopup();
    static engine::Ref<UIAnimation>& CurScreen();
    static engine::Ref<UIAnimation>& CurPopup();
    // Where every shown panel rests.
    static constexpr engine::Vec2 startAnchoredPosition2D{0, 0};
    // The rectangle of the UIManager's object, found on first use; none without a manager.
    static engine::RectTransform* UIContainer();
    static void UIContainer(engine::RectTransform* container);
    // Requests a hide of every registered popup, then every screen, and calls
    // `actionOnDone` at once, without waiting for them.
    static void ResetAllUIAnimaion(const std::function<void()>& actionOnDone);

    std::int32_t BundleVersion() const { return bundleVersion; }
    const std::string& AppId() const { return appIdDROI; }
    static std::string appVersion();
    // "ver 1.2.0 build 1901010000".
    std::string appVerstionDetail() const;
    std::string urlAndroid() const;
    std::string urlIOS() const;
    static std::string screenshotFileName();
    static float scaleRatio() { return ScaleRatioFor(screenRatio()); }
    // The table behind scaleRatio: 1 for a ratio that is not a number.
    static float ScaleRatioFor(float ratio);

    // The camera fit for a screen: orthographic size 7.5 at 9:16, growing with taller
    // screens; a wider screen keeps the width and matches the canvas to the height.
    struct CameraFit {
        float orthographicSize;
        bool matchHeight;
    };
    static CameraFit FitFor(engine::Vec2 screen);

    // The anchored position where a slide of `rectTransform` starts or ends; (0, 0) and
    // an error line when it cannot be worked out.
    static engine::Vec2 GetPosition(engine::RectTransform* rectTransform, Position position);

    static void UpdateUIScreenRect();
    static void CheckDeviceOrientation();
    static void ChangeOrientation(Orientation newOrientation);

    // Opens a web or mail address; a failure is logged.
    void OpenUrl(const std::string& url);
    static std::string escapeURL(std::string_view url);
    // Opens the feedback mail to this manager's address (without a manager, to the
    // build's), with `data` above the device report.
    static void Feedback(const std::string& data);
    static float DeviceDiagonalSizeInInches();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine ScreenSizeRoutine();
    engine::Routine OrientationRoutine();
};

}  // namespace game

template <>
struct engine::EnumNames<game::UIManager::Orientation> {
    using E = game::UIManager::Orientation;
    static constexpr std::array<std::pair<std::string_view, E>, 3> values{
        {{"Landscape", E::Landscape}, {"Portrait", E::Portrait}, {"Unknown", E::Unknown}}};
};
