#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "game/data/GameData.h"

namespace game {

// Copies of the save handed to the data writer, which encodes them on its own thread. Each
// copy is filled on the main thread and only read after; once the writer lets go of it, it
// comes back here to be filled again, so the next save copies only what changed. Memory for
// a copy is taken on another thread ahead of need, so even a catalogue of 100,000 levels
// takes no fresh pages on the frame of a step.
class SaveSnapshots {
public:
    // A copy that `fill` brought up to date; `fill` is given an idle copy (or a new one)
    // and must set every member.
    std::shared_ptr<const GameData> Next(const std::function<void(GameData&)>& fill);
    // Makes, on another thread, an idle copy with room for `stages` stages, unless one is
    // idle or being made already.
    void Prepare(std::size_t stages);

private:
    struct Idle {
        std::mutex mutex;
        std::vector<std::unique_ptr<GameData>> copies;
        std::atomic<bool> preparing = false;
    };
    // How many idle copies are kept: one being encoded, one waiting and one being filled
    // are all a save ever has at once.
    static constexpr std::size_t kKept = 2;

    std::unique_ptr<GameData> TakeIdle();
    static void GiveBack(Idle& idle, std::unique_ptr<GameData> copy);

    std::shared_ptr<Idle> idle_ = std::make_shared<Idle>();
    std::jthread preparing_;
};

}  // namespace game
