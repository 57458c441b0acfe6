#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/Fields.h"
#include "engine/scene2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/ToastType.h"
#include "game/ui/UIAnimStatus.h"

namespace game {

class UIToast;

struct UIToastSession {
    engine::Ref<UIToast> instance;
    ToastType toastType = ToastType::Notification;
    UIAnimStatus Status = UIAnimStatus::IsHide;
    float elapsedTime = 0;
};

// One short message at a time in a strip that slides in, with an icon and a sound by its
// kind, and slides out by itself; a new message cross-fades the text of the one on
// display. Long messages break into lines at sentence ends. A message asked for while
// the strip slides out slides in again.
// Prefab fields: see Describe.
class UIToast : public engine::Component {
public:
    engine::Ref<engine::RectTransform> mainTransform;
    engine::Ref<engine::RectTransform> contentTransform;
    engine::Ref<engine::RectTransform> contentStartPos;
    engine::Ref<engine::CanvasGroup> contents;
    engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> message;
    int maxLengthToSplit = 36;
    engine::Ref<engine::GameObject> deActive;
    engine::Ref<engine::Image> iconImage;
    engine::Sprite iconLoading, iconNotification, iconError, iconUnlock, iconTip;
    std::string soundNotification, soundError, soundUnlock;
    std::vector<engine::Ref<engine::ContentSizeFitter>> grids;
    int indexTest = 0;

    // This session's strip, the kind of message it shows, where it is, and the seconds
    // left before it slides out by itself.
    static engine::Ref<UIToast>& instance();
    static ToastType& toastType();
    static UIAnimStatus& Status();
    static float& elapsedTime();

    static void Describe(engine::Fields<UIToast>& f);

    // The line breaks of a long message: every occurrence of the first separator found.
    static std::string SplitLines(const std::string& mes, int maxLengthToSplit);

    static void ShowNotice(const std::string& mes);
    static void ShowError(const std::string& mes);
    static void ShowUnlock(const std::string& mes, const engine::Sprite* sprite = nullptr);
    static void ShowLoading(const std::string& mes, float timeAutoHide,
                            const engine::Sprite* icon = nullptr);
    static void Show(const std::string& mes, const engine::Sprite* icon, ToastType type,
                     float timeAutoHide);
    static void Hide(bool active);
    static std::optional<engine::Sprite> IconNotification();
    static std::optional<engine::Sprite> IconError();
    static std::optional<engine::Sprite> IconUnlock();
    static std::optional<engine::Sprite> IconTip();

    void Show(const std::string& mes);
    void Show(const std::string& mes, ToastType type, float timeAutoHide,
              const engine::Sprite* icon, std::string soundEffect);
    void Close();
    void Test();
    bool slidingOut() const { return slidingOut_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static UIToast* Instance(std::string_view operation);
    const engine::Sprite& DefaultIcon(ToastType type) const;
    std::string DefaultSound(ToastType type) const;
    void ShowLabel(const std::string& text);
    engine::Routine AutoHide(bool active);
    engine::Routine OptimizeLayout();

    engine::RoutineHandle autoHide_, layout_;
    bool slidingOut_ = false;
};

}  // namespace game
