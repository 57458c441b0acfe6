#include "game/util/Util.h"

#include "engine/services/IReachability.h"
#include "engine/services/Services.h"

namespace game {

bool Util::InternetConnection() {
    return engine::Services::Reachability().Kind() != engine::NetworkKind::None;
}

}  // namespace game
