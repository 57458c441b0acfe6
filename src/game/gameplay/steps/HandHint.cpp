/*
 * Runs the hint as one coroutine on the owner: wait, ask whether the hint is still wanted, ask for
 * a drag, then glide and rest in a loop until stopped. The handle in `pending_` ties the two
 * methods together, since showing a hint first cancels the one before it. The drag is asked for
 * once, after the wait, so it fits the scene at that moment and is not followed if it changes
 * later.
 */
#include "game/gameplay/steps/HandHint.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr float kGlideSeconds = 1.0f;
constexpr float kRestSeconds = 0.5f;

engine::Routine Show(engine::Ref<engine::Transform> hand, float seconds,
                     std::function<std::optional<HintPath>()> path, engine::Vec3 offset,
                     std::function<bool()> stillWanted) {
    co_await engine::WaitSeconds{seconds};
    if (!hand || (stillWanted && !stillWanted())) co_return;
    const std::optional<HintPath> drag = path ? path() : std::nullopt;
    if (!drag) co_return;
    hand->gameObject().SetActive(true);
    LayOutChain(*hand);
    // The hand keeps showing the drag; it may stand aside meanwhile (the step hides it).
    while (hand) {
        for (float t = 0; hand && t < kGlideSeconds; t += engine::Time::deltaTime()) {
            // Ease-out: quick at first, slowing towards the end. At t = 0.5 this gives 1 - 0.5 *
            // 0.5 = 0.75 of the way.
            const float eased = 1 - (1 - t / kGlideSeconds) * (1 - t / kGlideSeconds);
            hand->position(drag->from + (drag->to - drag->from) * eased + offset);
            co_await engine::NextFrame{};
        }
        // The glide stops before `eased` reaches 1, so this puts the hand exactly on the end
        // before it rests.
        if (hand) hand->position(drag->to + offset);
        co_await engine::WaitSeconds{kRestSeconds};
    }
}

}  // namespace

void LayOutChain(engine::Transform& t) {
    std::vector<engine::RectTransform*> chain;
    for (engine::Transform* at = &t; at; at = at->parent())
        if (auto* rt = dynamic_cast<engine::RectTransform*>(at)) chain.push_back(rt);
    // The walk up collected children before parents; going backwards places each parent before the
    // child that depends on it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ApplyAnchors();
}

void HandHint::ShowAfter(engine::Component& owner, engine::Ref<engine::Transform> hand,
                         float seconds, std::function<std::optional<HintPath>()> path,
                         engine::Vec3 offset, std::function<bool()> stillWanted) {
    Cancel(owner, hand.Get());
    pending_ = owner.StartCoroutine(
        Show(std::move(hand), seconds, std::move(path), offset, std::move(stillWanted)));
}

void HandHint::Cancel(engine::Component& owner, engine::Transform* hand) {
    if (pending_) owner.StopCoroutine(pending_);
    pending_ = {};
    if (hand) hand->gameObject().SetActive(false);
}

}  // namespace game
