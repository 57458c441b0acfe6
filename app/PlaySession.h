#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/FrameStats.h"
#include "app/Options.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplayer.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/Tour.h"

namespace engine {
class Input;
}

namespace app {

class FrameClock;

// Who gives the input of a run and what is kept of it: the player (optionally recorded),
// the built-in player, or a recording played back; and the frame times for the closing line.
class PlaySession {
public:
    // Reads a recording to replay; a bad one gives one error line in `error` and none.
    static std::unique_ptr<PlaySession> Open(const Options& o, std::string& error);

    // The seed the whole run uses: --seed, else the recording's, else a fresh one.
    std::uint64_t seed() const { return seed_; }
    // Starts tapping the engine's input (recording) once the engine exists.
    void Attach(engine::Input& input);
    // After the first frame, when the save is loaded: the level the run starts at.
    void Started(int level);
    // The name of a picture the built-in player asks for in this frame, or empty.
    std::string TakeShotRequest();
    // Feeds this frame's input and gives its delta; none once a replay has run out.
    std::optional<float> BeforeFrame(engine::Input& input, FrameClock& clock);
    void AfterFrame(float dt, double cpuMilliseconds);
    // True once the built-in player has won or got stuck, or the replay fed its last frame.
    bool Done() const;
    // Writes the recording and prints the closing line; gives the exit code.
    int Finish(bool ok);

private:
    const Options& options_;
    std::uint64_t seed_ = 0;
    std::optional<engine::InputReplayer> replayer_;
    std::unique_ptr<engine::InputRecorder> recorder_;
    std::optional<game::AutoPlayer> autoplayer_;
    std::optional<game::Tour> tour_;
    FrameStats stats_;
    double runSeconds_ = 0;  // the frames' dt so far

    explicit PlaySession(const Options& o) : options_(o) {}
};

}  // namespace app
