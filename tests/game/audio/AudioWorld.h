#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Engine.h"
#include "engine/services/IHaptics.h"
#include "engine/services/Services.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundManager.h"
#include "support/HeadlessWorld.h"

// A haptics motor that writes down what it was asked.
class RecordingHaptics : public engine::IHaptics {
public:
    bool CanVibrate() const override { return true; }
    void Vibrate(int milliseconds, float) override { buzzes.push_back(milliseconds); }
    void VibratePattern(std::span<const int> pattern, float) override {
        patterns.emplace_back(pattern.begin(), pattern.end());
    }
    void Cancel() override {}

    std::vector<int> buzzes;
    std::vector<std::vector<int>> patterns;
};

// A world with a sound player whose cache holds made-up clips, and a recording motor.
class AudioWorld : public HeadlessWorld {
public:
    AudioWorld() { engine::Services::SetHaptics(haptics); }
    ~AudioWorld() { engine::Services::SetHaptics(nullptr); }

    // A quiet clip of `seconds`, mono at 8 kHz.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
        return std::make_shared<engine::AudioClip>(
            name, 1, 8000, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.1f));
    }

    // A sound player set up as the scene would, with an optional switch, and `clips`
    // already cached.
    game::SoundManager& Sounds(std::vector<std::shared_ptr<engine::AudioClip>> clips,
                               bool withSwitch = true, bool switchOn = true) {
        auto& g = engine::GameObject::Create("SoundManager");
        g.SetActive(false);
        auto& m = g.AddComponent<game::SoundManager>();
        m.loadAllSoundsAtStart = false;
        m.soundIntro.clear();
        if (withSwitch) {
            auto& t = engine::GameObject::Create("Sound").AddComponent<engine::Toggle>();
            t.isOn = switchOn;
            m.soundToggle = t;
        }
        g.SetActive(true);
        for (auto& c : clips) game::SoundManager::allSounds()[c->name()] = c;
        Step();
        return m;
    }

    // Scene objects named `name` still alive.
    static int Objects(const std::string& name);

    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
};

inline int AudioWorld::Objects(const std::string& name) {
    int n = 0;
    std::vector<std::shared_ptr<engine::GameObject>> stack =
        engine::Engine::Current().scene().Roots();
    while (!stack.empty()) {
        auto g = stack.back();
        stack.pop_back();
        if (g->name() == name && !g->IsDestroyed()) ++n;
        for (auto& c : g->transform().ChildrenSnapshot()) stack.push_back(c);
    }
    return n;
}
