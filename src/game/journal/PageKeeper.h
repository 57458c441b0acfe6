#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "game/events/BusHandlerTable.h"
#include "game/events/EventParam.h"
#include "game/journal/PageInProgress.h"

namespace game {

class Level;

// Keeps the page of its level while the player works on it, so that starting the level
// again resumes it: at every look while the level waits for the player, when the page
// has changed (a step confirmed, an item placed, moved or undone), and at quit. The win
// forgets it and keeps the finished page in the album. It sits on the level's own object.
class PageKeeper : public engine::Component {
public:
    // How often the page is looked at, in unscaled seconds.
    static constexpr double kLookSeconds = 0.2;

    // Rebuilds the kept page when it is this level's; called once the level is set up.
    void Resume(Level& level);

    void WinLevelHandler(const EventParam& param);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;

private:
    static const BusHandlerTable<PageKeeper>& BusHandlers();
    Level* OwnLevel() const;
    void Keep(const PageInProgress& page);

    double nextLook_ = 0;
    std::optional<PageInProgress> kept_;  // what the file holds
    bool won_ = false;
};

// Lets every level resume its kept page at set-up, while `wiring` keeps the listener.
void ConnectLevelsToPageKeeping(std::vector<engine::Connection>& wiring);

}  // namespace game
