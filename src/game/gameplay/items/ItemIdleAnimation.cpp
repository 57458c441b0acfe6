/*
 * Listens for items that return to their origin and passes over those that have no skeleton
 * animation, no skeleton in it or no duration for "idle".
 */
#include "game/gameplay/items/ItemIdleAnimation.h"

#include "engine/core/GameObject.h"
#include "game/gameplay/items/Item.h"
#include "game/util/Util.h"

namespace game {

void ConnectItemIdleAnimation(std::vector<engine::Connection>& wiring) {
    wiring.push_back(Item::hooks().idleAnimation.AddListener([](Item& item) {
        auto* anim = item.gameObject().GetComponent<engine::SkeletonAnimation>();
        if (anim && anim->skeleton() && anim->Duration("idle"))
            Util::DisplaySkeletonAnim("idle", anim, false, 1);
    }));
}

}  // namespace game
