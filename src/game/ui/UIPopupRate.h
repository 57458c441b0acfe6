#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UICore.h"

namespace game {

class InAppReviewClient;

// The rating popup: five stars and a close control. A rating or a close is stored at
// once and the prompt never comes back; five stars open the store's review. Only the
// first star tapped counts while the popup is up.
// Prefab fields: stars, starButtons, btnClose, spr, inAppReviewClient.
class UIPopupRate : public UICore {
public:
    std::vector<engine::Ref<engine::Image>> stars;
    std::vector<engine::Ref<engine::Button>> starButtons;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Sprite> spr;  // 0: empty star, 1: full star
    engine::Ref<InAppReviewClient> inAppReviewClient;

    static void Describe(engine::Fields<UIPopupRate>& f);

    void Show(std::function<void()> onDone) override;
    void Rate(int star);
    void Hide() override;
    static void SaveActivityTime(bool isFinish);
    bool rated() const { return rated_; }

    void Start() override;

private:
    void Fill(int star);
    bool rated_ = false;
};

}  // namespace game
