#pragma once

namespace game {

// Small shared checks.
class Util {
public:
    // True when the platform reports any network (mobile data or a local network).
    // Sends no request.
    static bool InternetConnection();
};

}  // namespace game
