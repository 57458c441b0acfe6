#include "game/data/SaveSnapshots.h"

namespace game {

std::shared_ptr<const GameData> SaveSnapshots::Next(const std::function<void(GameData&)>& fill) {
    std::unique_ptr<GameData> copy;
    {
        std::lock_guard lock(returned_->mutex);
        if (!returned_->copies.empty()) {
            copy = std::move(returned_->copies.back());
            returned_->copies.pop_back();
        }
    }
    if (!copy) copy = std::make_unique<GameData>();
    fill(*copy);
    // The writer may drop its copy on its own thread, after this one is gone.
    return std::shared_ptr<const GameData>(copy.release(), [returned = returned_](GameData* g) {
        std::unique_ptr<GameData> back(g);
        std::lock_guard lock(returned->mutex);
        if (returned->copies.size() < kKept) returned->copies.push_back(std::move(back));
    });
}

}  // namespace game
