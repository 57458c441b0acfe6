/*
 * Leads the player through a sheet whose strips come off one at a time. SelectMultipleItem drops
 * the chosen sheet, GetPaperPiece collects its strips and OpenPaper makes one of them interactive
 * and schedules the hand. CurlSuccessHandler advances currentTearIndex and calls OpenPaper again,
 * until no strip is left and it posts TearSuccess. That index divides paperPieces: strips below it
 * are torn and hidden, the one at it can be torn, and those above it wait.
 */
#include "game/gameplay/steps/DoingStepTear.h"

#include "engine/core/GameObject.h"
#include "game/events/EventDispatcherExtension.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/GestureStepParts.h"

namespace game {
namespace {
constexpr float kFirstHandSeconds = 1.2f;
constexpr float kNextHandSeconds = 0.2f;
}  // namespace

using engine::Ref;
using engine::Routine;
using engine::WaitSeconds;

void DoingStepTear::Awake() {
    // Set first, because GetPaperPiece returns at once for any other step type.
    stepType = StepType::TEAR;
    GetPaperPiece(0);
    if (hand) hand->gameObject().SetActive(false);
    ResizeCanvas();
}

void DoingStepTear::ResizeCanvas() {
    for (auto& sheet : itemCanvas)
        if (sheet) GestureStepParts::FitToScreenWidth(*sheet);
}

void DoingStepTear::GetPaperPiece(int index) {
    if (stepType != StepType::TEAR) return;
    // Emptied before the index is checked, so a bad index leaves no strips and OpenPaper stops
    // before the hand.
    paperPieces.clear();
    const Ref<Item>* sheet = GestureStepParts::Checked(itemCanvas, index, "tear sheet");
    if (!sheet || !*sheet) return;
    centerPieces = {};
    engine::Transform& t = (*sheet)->transform();
    // Inserting at the front reverses the child order: strips A, B, C are stored as C, B, A, so C
    // is torn first. The first child without a CurlBook becomes centerPieces and further ones are
    // ignored.
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i).gameObject();
        if (auto* piece = child.GetComponent<CurlBook>())
            paperPieces.insert(paperPieces.begin(), Ref<CurlBook>(piece));
        else if (!centerPieces)
            centerPieces.Reset(&child);
    }
    // All strips start locked; OpenPaper later releases the one whose turn it is.
    for (auto& p : paperPieces)
        if (p) p->interactable = false;
    // Looked up once and from the first sheet, whichever index was asked for.
    if (!canvas && !itemCanvas.empty() && itemCanvas[0])
        canvas.Reset(GestureStepParts::GameplayCanvasOf(*itemCanvas[0]));
}

// Ignores its argument and drops the first sheet, which stays locked until the fall has ended.
Routine DoingStepTear::DisplayToolFall(Ref<Item> /*otherItem*/) {
    Ref<Item> sheet = itemCanvas.empty() ? Ref<Item>() : itemCanvas[0];
    if (!item || !sheet) {
        co_await WaitSeconds{0};
        co_return;
    }
    float d = sheet->DisplayToolFall(false);
    co_await WaitSeconds{d};
    if (sheet) sheet->Lock(false);
}

void DoingStepTear::SelectMultipleItem() {
    Level* level = thisLevel.Get();
    if (!level) return;
    const int k = level->multipleIndex;
    GestureStepParts::DimPage(*level);
    for (auto& sheet : itemCanvas) {
        if (!sheet) continue;
        sheet->gameObject().SetActive(false);
        sheet->NewOriginPos();
    }
    if (const Ref<Item>* chosen = GestureStepParts::Checked(itemCanvas, k, "tear sheet");
        chosen && *chosen)
        (*chosen)->DisplayToolFall(false);
    // Must precede OpenPaper, which works on the strips collected here.
    GetPaperPiece(k);
    OpenPaper(true);
}

void DoingStepTear::OpenPaper(bool isReset) {
    if (!isCurrent) return;
    if (isReset) {
        currentTearIndex = 0;
        for (auto& p : paperPieces) {
            if (!p) continue;
            p->gameObject().SetActive(true);
            p->currentSheet(1);
        }
        if (centerPieces) centerPieces->SetActive(true);
    }
    // With 4 strips and currentTearIndex 2, strips 0 and 1 are hidden, 2 can be torn and 3 waits.
    for (std::size_t i = 0; i < paperPieces.size(); ++i) {
        CurlBook* p = paperPieces[i].Get();
        if (!p) continue;
        if (static_cast<int>(i) < currentTearIndex)
            p->gameObject().SetActive(false);
        else
            p->interactable = static_cast<int>(i) == currentTearIndex;
    }
    HideHand();
    const Ref<CurlBook>* next = currentTearIndex < static_cast<int>(paperPieces.size())
                                    ? &paperPieces[static_cast<std::size_t>(currentTearIndex)]
                                    : nullptr;
    if (!next || !*next) return;  // every piece torn: no hand
    const engine::Vec3* off =
        GestureStepParts::Checked(listOffset, currentTearIndex, "hand offset");
    // The hint outlives this call and GetPaperPiece may clear the list meanwhile, so the lambda
    // holds its own Ref and not a pointer into paperPieces.
    Ref<CurlBook> piece = *next;
    HintAfter(
        currentTearIndex == 0 ? kFirstHandSeconds : kNextHandSeconds,
        [piece] { return piece.Get(); }, off ? *off : engine::Vec3{});
}

void DoingStepTear::CurlSuccessHandler(const EventParam& /*obj*/) {
    if (stepType != StepType::TEAR || !isCurrent) return;
    currentTearIndex += 1;
    // Called before the end test so that the last strip is hidden too: with 3 strips the index
    // becomes 3, and all of them lie below it.
    OpenPaper(false);
    if (currentTearIndex < static_cast<int>(paperPieces.size())) return;
    if (stepInsertType == StepInsertType::SINGLE && item) item->gameObject().SetActive(true);
    if (centerPieces) centerPieces->SetActive(false);
    HideHand();
    EventDispatcherExtension::PostEvent(*this, EventID::TearSuccess);
    EventDispatcherExtension::PostEvent(*this, EventID::PinchtoZoom, true);
}

bool DoingStepTear::PutSheetAway() {
    bool up = false;
    for (auto& p : paperPieces)
        if (p) p->interactable = false;
    for (auto& sheet : itemCanvas) {
        if (!sheet) continue;
        // Read before the sheet is hidden, so the result tells whether at least one sheet was
        // still showing.
        up |= sheet->gameObject().activeSelf();
        sheet->gameObject().SetActive(false);
    }
    return up;
}

}  // namespace game
