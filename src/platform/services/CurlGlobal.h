#pragma once

namespace platform {

// curl's process-wide set-up, done once before the first transfer: every unit that makes
// transfers calls it before starting its thread.
void EnsureCurlReady();

}  // namespace platform
