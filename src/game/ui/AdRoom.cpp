/*
 * Places its rectangle within the parent's height according to the band that AdsManager reserves
 * for ads.
 */
#include "game/ui/AdRoom.h"

#include "engine/services/AdBand.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"

namespace game {

void AdRoom::Control(engine::RectTransform& self, const engine::UiRect& parentRect) {
    engine::AdBand::Place(self, AdsManager::ReservedBand(), true, parentRect.height);
}

}  // namespace game
