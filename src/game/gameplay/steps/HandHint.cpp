#include "game/gameplay/steps/HandHint.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// Places `t` and every interface object above it from its anchors, top down.
void LayOutChain(engine::Transform& t) {
    std::vector<engine::RectTransform*> chain;
    for (engine::Transform* at = &t; at; at = at->parent())
        if (auto* rt = dynamic_cast<engine::RectTransform*>(at)) chain.push_back(rt);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyAnchors();
}

engine::Routine Show(engine::Ref<engine::Transform> hand, float seconds,
                     std::function<engine::Transform*()> anchor, engine::Vec3 offset,
                     std::function<bool()> stillWanted) {
    co_await engine::WaitSeconds{seconds};
    if (!hand || (stillWanted && !stillWanted())) co_return;
    engine::Transform* at = anchor ? anchor() : nullptr;
    if (!at) co_return;
    at->gameObject().SetActive(true);
    hand->gameObject().SetActive(true);
    // Interface objects that were never laid out (hidden ones are skipped) take their
    // anchors first: the anchor's place would be stale and the hand's placement lost.
    LayOutChain(*at);
    LayOutChain(*hand);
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
