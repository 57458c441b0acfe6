#pragma once
#include <string>

namespace platform {

// Puts a due reminder in front of the player.
class NotificationShower {
public:
    virtual ~NotificationShower() = default;
    virtual void Show(const std::string& title, const std::string& text) = 0;
};

}  // namespace platform
