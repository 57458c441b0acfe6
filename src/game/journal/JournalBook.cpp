/*
 * Builds a stack of sheets from the album's pages and drives the inherited page curl from keys and
 * wheel. Fill makes the sheets and opens the first; after that, Update turns, sets whether a drag
 * is allowed, runs the base curl and fits the pictures near the current sheet. `fitted_` holds one
 * flag per entry of `fronts`, by the same index, so the two must be refilled together.
 */
#include "game/journal/JournalBook.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

constexpr const char* kSheetsName = "Sheets";

engine::RectTransform& StretchedChild(engine::Transform& parent, const std::string& name) {
    engine::GameObject& g = engine::GameObject::Create(name);
    auto& rt = g.UseTransform<engine::RectTransform>();
    rt.SetParent(&parent, false);
    // Anchors at opposite corners with no extra size make the child exactly as large as its
    // parent.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    return rt;
}

bool Pressed(const engine::Input& raw, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return raw.keyPressed(k); });
}

}  // namespace

void JournalBook::Fill(const std::vector<Album::Page>& pages) {
    if (sheets_) engine::Destroy(&sheets_->gameObject());
    engine::RectTransform& holder = StretchedChild(transform(), kSheetsName);
    sheets_.Reset(&holder);
    fronts.clear();
    backs.clear();
    fitted_.assign(pages.size(), false);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        engine::RectTransform& sheet = StretchedChild(holder, "Page" + std::to_string(i + 1));
        engine::RectTransform& picture = StretchedChild(sheet, "Image");
        auto& image = picture.gameObject().AddComponent<engine::Image>();
        image.sprite = Album::PictureSprite(pages[i].picture);
        image.raycastTarget = false;
        sheet.gameObject().SetActive(i == 0);
        fronts.emplace_back(&sheet);
    }
    currentSheet(0);
}

bool JournalBook::TurnOlder() {
    // Stops at the last sheet: with three sheets, index 2 gives 2 + 1 < 3, which is false, so Turn
    // is not called.
    return currentSheet() + 1 < SheetCount() && Turn();
}

bool JournalBook::TurnNewer() {
    return TurnBack();
}

void JournalBook::Update() {
    const engine::Input& raw = engine::InputSystem::Current().raw;
    if (Pressed(raw, {"Right", "Down", "PageDown"}) || raw.wheelDelta() < 0)
        TurnOlder();
    else if (Pressed(raw, {"Left", "Up", "PageUp"}) || raw.wheelDelta() > 0)
        TurnNewer();
    // The oldest page is not for turning: nothing lies under it.
    interactable = currentSheet() + 1 < SheetCount();
    // Runs after `interactable` is set, so the base class works with this frame's value.
    PageCurlBook::Update();
    FitShownPictures();
}

void JournalBook::FitShownPictures() {
    auto* own = dynamic_cast<engine::RectTransform*>(&transform());
    if (!own) return;
    const engine::UiRect room = own->rect();
    // Only the current sheet and its neighbours are looked at: of five sheets at index 0, that is
    // 0 and 1. With no sheets the upper bound is -1 and nothing runs.
    for (int i = std::max(0, currentSheet() - 1);
         i <= std::min(SheetCount() - 1, currentSheet() + 1); ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (fitted_[k]) continue;
        engine::Transform* sheet = fronts[k].Get();
        auto* picture =
            sheet ? dynamic_cast<engine::RectTransform*>(sheet->Find("Image")) : nullptr;
        auto* image = picture ? picture->gameObject().GetComponent<engine::Image>() : nullptr;
        const engine::Vec2 size = image ? image->sprite.PixelSize() : engine::Vec2{};
        // The size is not known yet; the flag stays false, so the next frame tries again.
        if (size.x <= 0 || size.y <= 0 || room.width <= 0) continue;
        // The smaller ratio keeps the whole picture inside: 1080 x 1920 in a room of 540 x 1200
        // gives min(0.5, 0.625), so 540 x 960.
        const float scale = std::min(room.width / size.x, room.height / size.y);
        // With both anchors at the centre, `sizeDelta` is the picture's own size; with stretched
        // anchors it would be added to the sheet's.
        picture->anchorMin = picture->anchorMax = {0.5f, 0.5f};
        picture->sizeDelta = size * scale;
        fitted_[k] = true;
    }
}

}  // namespace game
