#pragma once
#include <chrono>

#include "engine/data/Fields.h"
#include "game/events/BusHandlerTable.h"
#include "game/events/EventParam.h"

namespace game {

// The flow controller: times each level and, on a win, advances the player's progress,
// saves it and plays the win effects.
class GameCoreManager : public engine::Component {
public:
    using Clock = std::chrono::system_clock;

    bool isWin = false;  // the current level was already processed as won
    Clock::time_point startTime;
    Clock::time_point finishTime;

    void InitLevelHandler(const EventParam&);
    void WinLevelHandler(const EventParam&);

    static void Describe(engine::Fields<GameCoreManager>&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static const BusHandlerTable<GameCoreManager>& BusHandlers();
    void Win();
};

}  // namespace game
