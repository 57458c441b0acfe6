#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "game/data/GameData.h"

namespace game {

// Copies of the save handed to the data writer, which encodes them on its own thread. Each
// copy is filled on the main thread and only read after; once the writer lets go of it, it
// comes back here to be filled again, so the next save reuses its memory (a catalogue of
// 100,000 levels would otherwise take fresh pages on every step).
class SaveSnapshots {
public:
    // A copy that `fill` brought up to date; `fill` is given the last copy that came back
    // (or a new one) and must set every member.
    std::shared_ptr<const GameData> Next(const std::function<void(GameData&)>& fill);

private:
    struct Returned {
        std::mutex mutex;
        std::vector<std::unique_ptr<GameData>> copies;
    };
    // How many idle copies are kept: one being encoded, one waiting and one being filled
    // are all a save ever has at once.
    static constexpr std::size_t kKept = 2;

    std::shared_ptr<Returned> returned_ = std::make_shared<Returned>();
};

}  // namespace game
