#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "game/events/EventDispatcher.h"
#include "game/gameplay/level/Level.h"
#include "support/HeadlessWorld.h"

// The test level (cover, paper colour, three stickers) live in a headless world, with the
// game time of every bus post and shortcuts that play it the way the HUD would.
struct LevelWorld {
    HeadlessWorld w;
    engine::GameObject* root = nullptr;
    game::Level* level = nullptr;
    std::vector<std::pair<game::EventID, double>> postTimes;
    int observer = 0;

    LevelWorld() {
        observer = game::EventDispatcher::AddPostObserver(
            [this](game::EventID id, const game::EventParam&) {
                postTimes.push_back({id, engine::Time::time()});
            });
        root = w.LoadPrefab("levels/test_level.json");
        if (root) level = root->GetComponent<game::Level>();
    }
    ~LevelWorld() { game::EventDispatcher::RemovePostObserver(observer); }

    game::DoingStep& StepAt(int i) { return *level->stepDatas.at(static_cast<std::size_t>(i)); }
    std::shared_ptr<game::ItemInfo> Choice(int step, int i) {
        return StepAt(step).itemInfos->at(static_cast<std::size_t>(i));
    }
    // Game time of the last post of `id`, or -1.
    double LastPostTime(game::EventID id) const {
        double t = -1;
        for (auto& [posted, at] : postTimes)
            if (posted == id) t = at;
        return t;
    }

    // From load to the cover step's tray: set-up, the splash, the cover's fall.
    void PlayToCoverTray() {
        w.StepSeconds(0.4);
        w.StepSeconds(1.1);
    }
    // Chooses the second cover and opens the book for the paper step's tray.
    void PlayToPaperTray() {
        PlayToCoverTray();
        w.Post(game::EventID::SelectItemDone, Choice(0, 1));
        w.Post(game::EventID::NextStep);
        w.StepSeconds(1.7);
    }
    // Chooses the second paper and reaches the sticker tray.
    void PlayToStickerTray() {
        PlayToPaperTray();
        w.Post(game::EventID::SelectItemDone, Choice(1, 1));
        w.Post(game::EventID::NextStep);
        w.StepSeconds(0.2);
    }
    void PlaceSticker(int choice) {
        w.Post(game::EventID::SelectMultipleItemDone, Choice(2, choice));
        w.StepSeconds(0.6);
    }
};
