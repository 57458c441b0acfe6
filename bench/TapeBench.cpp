#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/GameSetup.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/items/Tape.h"

using namespace engine;

namespace {

// One frame of a finger stretching a strip: the raw touch moves, the tape follows it, the
// tape sound and its ticks follow the stretch.
void BM_TapeDragFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);  // the bare scene has no catalogue and no sound switch
    RegisterEngineComponents();
    Engine engine;
    game::SetUpGame();
    engine.input().raw.viewportSize({540, 960});
    auto& cam = GameObject::Create("Main Camera");
    cam.transform().position({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 9.6f;
    auto& sounds = GameObject::Create("Sound").AddComponent<game::SoundManager>();
    sounds.loadAllSoundsAtStart = false;
    sounds.soundIntro.clear();
    game::SoundManager::allSounds()["Tape"] =
        std::make_shared<AudioClip>("Tape", 1, 32000, std::vector<float>(32000, 0.1f));
    auto& g = GameObject::Create("Tape");
    auto& strip = g.AddComponent<SpriteRenderer>();
    strip.drawMode = SpriteDrawMode::Tiled;
    auto& tape = g.AddComponent<game::Tape>();
    engine.Step(1.f / 60);
    auto& raw = engine.input().raw;
    raw.TouchDown(1, {100, 480});
    engine.Step(1.f / 60);
    float t = 0;
    for (auto _ : state) {
        t += 1.f / 60;
        raw.TouchMove(1, {270 + 150 * std::cos(t), 480 + 150 * std::sin(t)});
        engine.Step(1.f / 60);
        benchmark::DoNotOptimize(tape.spr->size);
    }
    Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_TapeDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
