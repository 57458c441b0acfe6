/*
 * Looks up three children by name once, then flips them together on each lock change. A child that
 * is not found leaves its reference empty and Lock skips it, so Setup must run first.
 */
#include "game/gameplay/steps/Sticker.h"

#include "engine/core/GameObject.h"

namespace game {

void Sticker::Setup() {
    auto child = [this](const char* name) -> engine::GameObject* {
        engine::Transform* t = transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    enableGO.Reset(child("Enable"));
    disableGO.Reset(child("Disable"));
    engine::GameObject* curl = child("Sticker");
    sticker.Reset(curl ? curl->GetComponent<CurlBook>() : nullptr);
}

void Sticker::Lock(bool isLock) {
    if (enableGO) enableGO->SetActive(!isLock);
    if (disableGO) disableGO->SetActive(isLock);
    if (sticker) sticker->interactable = !isLock;
}

}  // namespace game
