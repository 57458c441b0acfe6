#pragma once
#include <gtest/gtest.h>

#include <functional>

#include "engine/SceneInput.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/scene2d/Camera.h"
#include "engine/ui/Button.h"
#include "engine/view/SceneRenderer.h"
#include "game/autoplay/SceneTargets.h"
#include "game/data/DataManager.h"
#include "game/gameplay/level/Level.h"
#include "game/ui/UIIngame.h"
#include "platform/headless/HeadlessRenderDevice.h"
#include "support/ServicesWorld.h"

// The game's main scene over fake services at 540x960 with one catalogue entry started,
// played as a player plays it: taps on the HUD's buttons and tray cells, finger strokes.
// The screen is there from the start, so pictures have their sizes and outlines.
struct PagePlayer {
    ServicesWorld w;
    platform::HeadlessRenderDevice device{540, 960, HeadlessWorld::SourcePath("assets")};
    engine::SceneRenderer renderer{device};
    engine::GameObject* scene = nullptr;
    game::UIIngame* hud = nullptr;

    // `beforeScene` runs once the world is up and before the game's scene loads (another
    // asset folder, say).
    explicit PagePlayer(int catalogueIndex,
                        const std::function<void(ServicesWorld&)>& beforeScene = {}) {
        if (beforeScene) beforeScene(w);
        w.network->fillOnLoad = true;
        w.engine().input().raw.viewportSize({540, 960});
        engine::ConnectInputToScene(w.engine().input().hooks);
        scene = w.LoadPrefab("scenes/main.json");
        if (auto* camera = engine::Camera::main()) camera->viewportSize({540, 960});
        w.StepSeconds(10);  // the splash, the home screen and the ad network's start
        const auto shown = w.network->calls;  // the app-open ad is closed
        for (const auto& call : shown)
            if (call.what == "Show")
                w.network->Fire(engine::AdNetworkEventKind::Hidden, call.format, call.unitId);
        w.Step(2);
        hud = scene ? scene->GetComponentInChildren<game::UIIngame>() : nullptr;
        w.data().stagesAsset.StageSelect(catalogueIndex);
        w.Post(game::EventID::InitLevel);
        w.StepSeconds(0.5);
    }

    game::Level* level() const {
        engine::Transform* parent = scene ? scene->transform().Find("Level") : nullptr;
        if (!parent || parent->childCount() == 0) return nullptr;
        return parent->GetChild(0).gameObject().GetComponent<game::Level>();
    }
    game::DoingStep* step() const {
        game::Level* l = level();
        return l ? l->currentStep.Get() : nullptr;
    }

    bool Until(const std::function<bool()>& done, double seconds = 6) {
        for (double t = 0; t < seconds; t += w.fixedDelta()) {
            if (done()) return true;
            w.Step();
        }
        return done();
    }
    // The tray is fully open with the current step's choices and takes taps.
    bool TrayOpen() const {
        game::DoingStep* s = step();
        return s && hud->currentListItem == s->itemInfos && hud->cvPopupSelect->alpha >= 1 &&
               hud->cvPopupSelect->interactable && !game::SceneTargets::TrayCells(*hud).empty();
    }
    bool WaitForTray(int stepIndex) {
        return Until(
            [&] { return level() && level()->currentStepIndex == stepIndex && TrayOpen(); });
    }

    // A finger's tap where a player sees `button`; false when it cannot be reached.
    bool Tap(const engine::Button* button) {
        auto at = button ? game::SceneTargets::TapPoint(*button) : std::nullopt;
        if (!at) return false;
        auto& raw = w.engine().input().raw;
        raw.TouchDown(1, *at);
        w.Step();
        raw.TouchUp(1, *at);
        w.Step();
        return true;
    }
    bool TapCell(std::size_t i) {
        auto cells = game::SceneTargets::TrayCells(*hud);
        return i < cells.size() && Tap(cells[i]->button.Get());
    }
    // The first cell that needs no video, or -1.
    int FreeCell() const {
        auto cells = game::SceneTargets::TrayCells(*hud);
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->info && cells[i]->info->isFree) return static_cast<int>(i);
        return -1;
    }
    bool TapFreeCell() {
        const int i = FreeCell();
        return i >= 0 && TapCell(static_cast<std::size_t>(i));
    }
    bool Next() { return Tap(hud->btnNextStep.Get()); }
    bool Undo() { return Tap(hud->btnUndoStep.Get()); }
    // One finger from `from` to `to` (screen pixels) over `frames` frames, then lifted.
    void Stroke(engine::Vec2 from, engine::Vec2 to, int frames = 12) {
        auto& raw = w.engine().input().raw;
        raw.TouchDown(2, from);
        w.Step();
        for (int i = 1; i <= frames; ++i) {
            raw.TouchMove(2, from + (to - from) * (float(i) / float(frames)));
            w.Step();
        }
        raw.TouchUp(2, to);
        w.Step();
    }
    // Peels or tears the sheet up, stroke by stroke, until the tray is back.
    bool Curl() {
        for (int strokes = 0; strokes < 8; ++strokes) {
            std::optional<game::Stroke> next;
            if (!Until([&] { return (next = game::SceneTargets::CurlStroke()) || TrayOpen(); }))
                return false;
            if (!next) return true;
            Stroke(next->from, next->to);
            w.StepSeconds(0.5);
        }
        return WaitForTray(level()->currentStepIndex);
    }
    // Plays every step before `stepIndex` with its first free cell (one placement in a
    // multiple-choice step, a tape left as its roll fell) and waits for that step's tray.
    void PlayTo(int stepIndex) {
        for (int s = 0; s < stepIndex; ++s) {
            ASSERT_TRUE(WaitForTray(s)) << "step " << s;
            const bool multiple = step()->stepInsertType == game::StepInsertType::MULTIPLE;
            ASSERT_TRUE(TapFreeCell());
            if (step()->stepType == game::StepType::TAPE) {
                w.StepSeconds(1.2);
            } else if (step()->stepType == game::StepType::TEAR ||
                       step()->stepType == game::StepType::PEEL) {
                ASSERT_TRUE(Curl()) << "step " << s;
            } else if (multiple) {
                ASSERT_TRUE(WaitForTray(s));
            }
            ASSERT_TRUE(Next());
        }
        ASSERT_TRUE(WaitForTray(stepIndex));
    }
    // Every child of the page is an item placed and recorded for undo.
    bool PageMatchesRecords() const {
        game::Level* l = level();
        if (!l || !l->bookInside) return false;
        for (int i = 0; i < l->bookInside->childCount(); ++i) {
            engine::Transform* child = &l->bookInside->GetChild(i);
            bool recorded = false;
            for (auto& e : l->listTransformItem) recorded |= e.bookTransform.Get() == child;
            if (!recorded) return false;
        }
        return true;
    }
};
