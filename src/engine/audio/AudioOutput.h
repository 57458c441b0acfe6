#pragma once
#include <memory>

namespace engine {

class AudioDevice;

// The device the game's sound plays on: the one installed (through Services), else a
// silent stand-in that still keeps time. Audio sources find it here. Main thread only.
class AudioOutput {
public:
    static std::shared_ptr<AudioDevice> Shared();
    // Passing null puts a fresh stand-in back on the next need.
    static void Set(std::shared_ptr<AudioDevice> device);
};

}  // namespace engine
