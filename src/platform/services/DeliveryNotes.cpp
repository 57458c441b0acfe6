/*
 * Passes each note that TakeNotes returns to the log as a warning.
 */
#include "platform/services/DeliveryNotes.h"

#include "engine/core/Log.h"

namespace platform {

void LogDeliveryNotes(EventDelivery& delivery) {
    for (const std::string& note : delivery.TakeNotes()) engine::Log::Warning(note);
}

}  // namespace platform
