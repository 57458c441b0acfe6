#include "game/data/SaveSnapshots.h"

namespace game {

std::shared_ptr<const GameData> SaveSnapshots::Next(const std::function<void(GameData&)>& fill) {
    std::unique_ptr<GameData> copy = TakeIdle();
    if (!copy && preparing_.joinable()) {
        // Making one here would take as long as the one under way.
        preparing_.join();
        copy = TakeIdle();
    }
    if (!copy) copy = std::make_unique<GameData>();
    fill(*copy);
    Prepare(copy->stages ? copy->stages->size() : 0);  // for the save after this one
    // The writer may let go of its copy on its own thread, after this one is gone.
    return std::shared_ptr<const GameData>(copy.release(), [idle = idle_](GameData* g) {
        GiveBack(*idle, std::unique_ptr<GameData>(g));
    });
}

std::unique_ptr<GameData> SaveSnapshots::TakeIdle() {
    std::lock_guard lock(idle_->mutex);
    if (idle_->copies.empty()) return nullptr;
    std::unique_ptr<GameData> copy = std::move(idle_->copies.back());
    idle_->copies.pop_back();
    return copy;
}

void SaveSnapshots::Prepare(std::size_t stages) {
    {
        std::lock_guard lock(idle_->mutex);
        if (!idle_->copies.empty() || idle_->preparing) return;
        idle_->preparing = true;
    }
    if (preparing_.joinable()) preparing_.join();  // done: it cleared `preparing`
    preparing_ = std::jthread([idle = idle_, stages] {
        auto copy = std::make_unique<GameData>();
        copy->stages->resize(stages);
        GiveBack(*idle, std::move(copy));
        idle->preparing = false;
    });
}

void SaveSnapshots::GiveBack(Idle& idle, std::unique_ptr<GameData> copy) {
    std::unique_ptr<GameData> notKept;  // freed after the lock
    std::lock_guard lock(idle.mutex);
    if (idle.copies.size() < kKept)
        idle.copies.push_back(std::move(copy));
    else
        notKept = std::move(copy);
}

}  // namespace game
