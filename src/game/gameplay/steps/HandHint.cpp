#include "game/gameplay/steps/HandHint.h"

#include "engine/core/GameObject.h"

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
    hand->position(at->position() + offset);
    hand->gameObject().SetActive(true);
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
