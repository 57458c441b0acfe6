#include "game/gameplay/steps/HandHint.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

engine::Routine Show(engine::Ref<engine::Transform> hand, float seconds,
                     std::function<engine::Transform*()> anchor, engine::Vec3 offset,
                     std::function<bool()> stillWanted) {
    co_await engine::WaitSeconds{seconds};
    if (!hand || (stillWanted && !stillWanted())) co_return;
    engine::Transform* at = anchor ? anchor() : nullptr;
    if (!at) co_return;
    at->gameObject().SetActive(true);
    hand->gameObject().SetActive(true);
    // An interface hand that was never laid out would lose a placement made before its
    // first layout, so it takes its anchors first.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(hand.Get())) rt->ApplyAnchors();
    hand->position(at->position() + offset);
}

}  // namespace

void HandHint::ShowAfter(engine::Component& owner, engine::Ref<engine::Transform> hand,
                         float seconds, std::function<engine::Transform*()> anchor,
                         engine::Vec3 offset, std::function<bool()> stillWanted) {
    Cancel(owner, hand.Get());
    pending_ = owner.StartCoroutine(
        Show(std::move(hand), seconds, std::move(anchor), offset, std::move(stillWanted)));
}

void HandHint::Cancel(engine::Component& owner, engine::Transform* hand) {
    if (pending_) owner.StopCoroutine(pending_);
    pending_ = {};
    if (hand) hand->gameObject().SetActive(false);
}

}  // namespace game
