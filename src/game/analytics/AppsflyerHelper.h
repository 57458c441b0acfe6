#pragma once
#include <map>
#include <string>
namespace game {
class AppsflyerHelper {
public:
    static void Log(const std::string&, const std::map<std::string, std::string>& = {}) {}
};
}  // namespace game
