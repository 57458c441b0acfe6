/*
 * Decides where a run's input comes from (a recording, the autoplayer, the tour or the person
 * playing) and turns the result into an exit code. Open picks the source and the seed; Attach then
 * hooks up the recorder, if one was asked for. In each frame App calls BeforeFrame for the input
 * and the delta, steps the engine, asks for shots and Done, and reports back through AfterFrame.
 * Started follows the first frame, when the level is known. Finish comes once, after the loop, and
 * writes the recording.
 */
#include "app/PlaySession.h"

#include <cstdio>
#include <random>

#include <fmt/format.h>

#include "app/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace app {

// Gives null and fills `error` when the recording cannot be read or parsed; otherwise the session
// is complete except for the recorder.
std::unique_ptr<PlaySession> PlaySession::Open(const Options& o, std::string& error) {
    std::unique_ptr<PlaySession> s(new PlaySession(o));
    if (!o.replay.empty()) {
        auto text = engine::ReadWholeFile(o.replay);
        if (!text) {
            error = fmt::format("{}: cannot be read", o.replay);
            return nullptr;
        }
        auto parsed = engine::ParseRecording(*text);
        if (!parsed) {
            error = fmt::format("{}: {}", o.replay, parsed.error());
            return nullptr;
        }
        // Copied out first, because the next line moves the recording into the replayer.
        s->seed_ = parsed.value().seed;
        s->replayer_.emplace(std::move(parsed.value()));
    }
    // An explicit --seed wins even over the recording's own; the recording's comes next, and a
    // random one is drawn only when neither exists.
    if (o.seed)
        s->seed_ = *o.seed;
    else if (!s->replayer_)
        s->seed_ = std::random_device{}();
    // A replay rules out both built-in players: the recorded input must be the only input, or the
    // run would drift from the recording.
    if (o.autoplay && !s->replayer_)
        s->autoplayer_.emplace(game::AutoPlayer::Settings{.levels = o.levels,
                                                          .seed = s->seed_,
                                                          .pictures = !o.screenshotDir.empty(),
                                                          .chaos = o.chaos});
    if (o.tour && !s->replayer_) {
        game::Tour::Settings tour{.pictures = !o.screenshotDir.empty()};
        // --lang narrows the tour to that one language; otherwise the list stays at its default.
        if (!o.lang.empty()) tour.languages = {o.lang};
        s->tour_.emplace(std::move(tour));
    }
    auto print = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
    if (s->autoplayer_) s->autoplayer_->report = print;
    if (s->tour_) s->tour_->report = print;
    return s;
}

void PlaySession::Attach(engine::Input& input) {
    // Hooked up before the first frame so that no input is missed. The level is not known yet;
    // Started passes it on later.
    if (!options_.record.empty())
        recorder_ = std::make_unique<engine::InputRecorder>(input, seed_, 0, 0);
}

void PlaySession::Started(int level) {
    if (recorder_) recorder_->start(level, 0);
    // A mismatch is only logged and the replay goes on, since the recording does not carry the
    // save it was made with.
    if (replayer_ && replayer_->recording().level != level)
        engine::Log::WarningF(
            "[App] the recording starts at level {} but this save is at level {}: the replay "
            "will not match",
            replayer_->recording().level, level);
}

// An empty text means no shot this frame. Otherwise it is a file name without extension, which App
// puts in the screenshot folder. The tour is asked first, so its requests win if both players run.
std::string PlaySession::TakeShotRequest() {
    if (tour_) return tour_->TakeShotRequest();
    return autoplayer_ ? autoplayer_->TakeShotRequest() : std::string();
}

std::optional<float> PlaySession::BeforeFrame(engine::Input& input, FrameClock& clock) {
    // A replay brings its own deltas, so the clock is not consulted and --fixed-dt has no effect.
    // An empty result tells App to leave the loop.
    if (replayer_) {
        auto dt = replayer_->FeedNextFrame(input);
        if (!dt) return std::nullopt;
        return static_cast<float>(*dt);
    }
    // The players write into the raw input here, before the engine steps, so their presses count
    // in this same frame.
    if (autoplayer_) autoplayer_->BeforeFrame(input);
    if (tour_) tour_->BeforeFrame(input);
    return clock.Next();
}

void PlaySession::AfterFrame(float dt, double cpuMilliseconds) {
    if (recorder_) recorder_->FrameStepped(dt);
    // Adds up the deltas fed to the engine, not real time: at a fixed 1/60 s, 60 frames make about
    // one second however long they took. The current frame is included before Add compares the sum
    // with its first second.
    runSeconds_ += dt;
    stats_.Add(cpuMilliseconds, runSeconds_);
}

// Without a replay, tour or autoplayer this stays false, and the run ends by quitting or at the
// frame limit.
bool PlaySession::Done() const {
    if (replayer_) return replayer_->done();
    if (tour_) return tour_->outcome() != game::Tour::Outcome::Touring;
    return autoplayer_ && autoplayer_->outcome() != game::AutoPlayer::Outcome::Playing;
}

int PlaySession::Finish(bool ok) {
    // A recording that cannot be written makes the run fail, but the outcome below is still
    // reported.
    if (recorder_ && !engine::WriteFileAtomically(options_.record,
                                                  engine::WriteRecording(recorder_->recording()))) {
        engine::Log::ErrorF("[App] the recording {} could not be written", options_.record);
        ok = false;
    }
    recorder_.reset();  // written: no more taps on the engine's input while it quits
    if (tour_) {
        // Only Passed counts. A tour cut short, by --frames for example, is still Touring and has
        // no failure text, hence the substitute message.
        const bool passed = tour_->outcome() == game::Tour::Outcome::Passed;
        if (!passed)
            std::fprintf(stderr, "tour failed: %s\n",
                         tour_->failure().empty() ? "the run ended before the tour did"
                                                  : tour_->failure().c_str());
        return ok && passed ? 0 : 1;
    }
    if (!autoplayer_) return ok ? 0 : 1;
    // As with the tour, an autoplay run stopped while still Playing is not a win and exits with 1,
    // even if some levels were won.
    bool won = autoplayer_->outcome() == game::AutoPlayer::Outcome::Won;
    std::printf(
        "autoplay: %d level(s) won, %d choice(s) unlocked by a whole rewarded video, "
        "%d cut(s), %s\n",
        autoplayer_->levelsWon(), autoplayer_->unlocksWon(), autoplayer_->cutsMade(),
        stats_.Summary().c_str());
    if (!won)
        std::fprintf(stderr, "autoplay failed: %s\n",
                     autoplayer_->failure().empty() ? "the run ended before every level was won"
                                                    : autoplayer_->failure().c_str());
    return ok && won ? 0 : 1;
}

}  // namespace app
