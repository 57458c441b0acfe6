#include "game/gameplay/steps/CurlBook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/events/EventDispatcherExtension.h"

namespace game {

engine::Transform* CurlBook::FirstSheetImage() const {
    for (const auto* faces : {&backs, &fronts})
        if (!faces->empty())
            if (engine::Transform* face = faces->front().Get())
                if (engine::Transform* image = face->Find("Image")) return image;
    return nullptr;
}

void CurlBook::Start() {
    if (!fronts.empty())
        if (engine::Transform* face = fronts.front().Get(); face && face->childCount() > 0)
            redPieces.Reset(&face->GetChild(0));
    if (int n = transform().childCount(); n > 0)
        if (engine::Transform& last = transform().GetChild(n - 1);
            last.gameObject().name() == "redLines")
            redLines.Reset(&last);
    PageCurlBook::Start();
    ShowGuides();
}

void CurlBook::Update() {
    PageCurlBook::Update();
    ShowGuides();
}

void CurlBook::OnDisable() {
    PageCurlBook::OnDisable();
    if (sounding_) Sound().End();
    sounding_ = false;
}

void CurlBook::ShowGuides() {
    for (engine::Transform* guide : {redPieces.Get(), redLines.Get()})
        if (guide && guide->gameObject().activeSelf() != interactable)
            guide->gameObject().SetActive(interactable);
}

GestureSound& CurlBook::Sound() {
    if (!sound_ || sound_->clipName() != engine::EnumName(soundName))
        sound_.emplace(std::string(engine::EnumName(soundName)));
    return *sound_;
}

void CurlBook::OnCurlDragging() {
    const engine::Vec3 at = transform().TransformPoint(curlPoint());
    if (!sounding_) {
        Sound().Begin(at);
        sounding_ = true;
        Grabbed.Invoke();
        return;
    }
    Sound().Follow(at, engine::Time::deltaTime());
}

void CurlBook::OnTurnCompleted() {
    if (sounding_) Sound().End();
    sounding_ = false;
    EventDispatcherExtension::PostEvent(*this, EventID::CurlSuccess);
}

void CurlBook::OnFallenBack() {
    if (sounding_) Sound().End();
    sounding_ = false;
    FellBack.Invoke();
}

}  // namespace game
