#pragma once
#include "platform/services/EventDelivery.h"

namespace platform {

// Logs, on the main thread, what the delivery worker had to say.
void LogDeliveryNotes(EventDelivery& delivery);

}  // namespace platform
