/*
 * Turns an app-open ad outcome into its member name; a value outside the enum comes back as
 * "NONE".
 */
#include "game/analytics/FeatureEvents.h"

namespace game {

std::string_view ToString(STATUS_RESULT status) {
    switch (status) {
        case STATUS_RESULT::NONE:
            return "NONE";
        case STATUS_RESULT::_fail:
            return "_fail";
        case STATUS_RESULT::_success:
            return "_success";
    }
    return "NONE";
}

}  // namespace game
