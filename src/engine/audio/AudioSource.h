#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioDevice;

// Plays clips through the installed audio device. Play runs the source's own clip (one at
// a time, restarted by each Play); PlayOneShot adds overlapping sounds that follow the
// source's pause, stop, pitch and volume. Disabling or destroying the source stops it.
class AudioSource : public Component {
public:
    bool playOnAwake = true;  // plays the clip when enabled

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing.
    void clip(std::shared_ptr<AudioClip> c);

    float volume() const { return volume_; }
    void volume(float v);  // 0..1
    float pitch() const { return pitch_; }
    void pitch(float p);  // playback speed: 1 normal, 0 stands still, at most 3
    bool loop() const { return loop_; }
    void loop(bool on);
    bool mute() const { return mute_; }
    void mute(bool on);

    // Position of the clip in seconds as it plays; 0 when stopped. Setting it while
    // stopped sets where the next Play starts.
    double time() const;
    void time(double seconds);
    // The clip is playing and not paused (one-shots do not count).
    bool isPlaying() const;
    // The clip or any one-shot is still sounding (paused ones count too): a player of a
    // pool that is busy must not be taken.
    bool isBusy() const;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Plays `c` once over whatever is playing, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId id;
        float scale;
    };

    // The mixer this source's voices live on, when that device is still the installed one.
    AudioMixer* LiveMixer() const;
    float Gain(float scale) const;
    void ForEachVoice(const std::function<void(AudioMixer&, VoiceId, float)>& f);
    void StopVoices();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    double startAt_ = 0;
    VoiceId voice_ = kNoVoice;
    std::vector<OneShot> oneShots_;
    std::weak_ptr<AudioDevice> device_;
};

}  // namespace engine
