#pragma once
#include <array>
#include <chrono>
#include <string>

namespace engine {

// How long each part of one frame took: a few clock reads a frame, kept so that a frame a
// player feels can say in the log where its time went.
class FramePhases {
public:
    // Starts the frame's clock and forgets the last frame's parts.
    void Begin();
    // The time since the last mark (or Begin) is `phase`'s; a phase marked twice adds up.
    // `phase` is a literal: only the pointer is kept.
    void Mark(const char* phase);
    double TotalMs() const;
    // "update 30.2, draw 4.1, …": the parts of at least a tenth of a millisecond, slowest first.
    std::string Describe() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Part {
        const char* name;
        double ms;
    };
    static constexpr std::size_t kMaxParts = 16;
    std::array<Part, kMaxParts> parts_{};
    std::size_t count_ = 0;
    Clock::time_point begun_{}, last_{};
};

}  // namespace engine
