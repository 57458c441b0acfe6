#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// How a voice starts.
struct VoiceParams {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    double startSeconds = 0;
};

// A voice as the game sees it: gone once it ended or was stopped.
struct VoiceStatus {
    bool active = false;
    bool paused = false;
    double position = 0;  // seconds into the clip
};

// Mixes every playing voice into interleaved stereo float frames at the output rate,
// resampling each clip by its rate and pitch. The game thread changes voices while the
// device's thread renders; one lock guards both, held only for short work. A clip is never
// freed under the lock nor on the device's thread: the clips of ended voices wait for the
// game thread's next Start or Stop.
class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr int kMaxVoices = 64;
    static constexpr float kMaxPitch = 3;

    explicit AudioMixer(int outputRate);

    int outputRate() const { return rate_; }

    // Gives kNoVoice for no clip, or when every voice is taken (logged).
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetLoop(VoiceId id, bool loop);
    void Seek(VoiceId id, double seconds);
    VoiceStatus Status(VoiceId id) const;
    int VoiceCount() const;

    // Scales the whole mix (the sound switch of a settings panel).
    void masterVolume(float volume);
    float masterVolume() const;

    // Fills `out` (frames * kChannels values) and moves every voice on by that many frames.
    void Render(std::span<float> out);

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        double position;  // in clip frames
        float volume;
        float pitch;
        bool loop;
        bool paused;
    };

    // Lets go of the clips of voices that played to their end; the game thread's.
    void ReleaseEnded();
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    // Adds one voice into `out`; false once it played to its end.
    bool Mix(Voice& v, std::span<float> out, float gain) const;

    const int rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    // Room for every voice is kept, so the device's thread never allocates here.
    std::vector<std::shared_ptr<const AudioClip>> ended_;
    VoiceId nextId_ = 1;
    float master_ = 1;
};

}  // namespace engine
