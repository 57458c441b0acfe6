/*
 * Joins two 64-bit draws from a per-thread generator into 32 zero-padded hex digits.
 */
#include "platform/services/EventId.h"

#include <fmt/format.h>

#include <random>

namespace platform {

std::string NewEventId() {
    thread_local std::mt19937_64 rng{std::random_device{}()};
    return fmt::format("{:016x}{:016x}", rng(), rng());
}

}  // namespace platform
