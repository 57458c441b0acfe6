#pragma once
#include <string>

namespace platform {

// A random id for one event (32 hex digits), sent with it so that a collector can drop an
// event that arrives twice after a run was cut off between posting and forgetting it.
std::string NewEventId();

}  // namespace platform
