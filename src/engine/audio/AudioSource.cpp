/*
 * Plays one main clip and any number of overlapping one-shots as voices of the shared device's
 * mixer. The source stores only voice ids and a non-owning link to the device they were started
 * on; Play and PlayOneShot renew that link. Changes to volume, pitch and mute are stored and also
 * pushed to the live voices. startAt_ holds the start time while no main voice is active.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"

namespace engine {
namespace {
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

void AudioSource::clip(std::shared_ptr<AudioClip> c) {
    if (c == clip_) return;
    // Only the main voice stops; one-shots play on.
    if (auto* mixer = LiveMixer()) mixer->Stop(voice_);
    voice_ = kNoVoice;
    startAt_ = 0;
    clip_ = std::move(c);
}

void AudioSource::volume(float v) {
    // A non-finite value keeps the current volume.
    volume_ = std::clamp(Finite(v, volume_), 0.f, 1.f);
    ForEachVoice([this](AudioMixer& m, VoiceId id, float scale) { m.SetVolume(id, Gain(scale)); });
}

void AudioSource::pitch(float p) {
    pitch_ = std::clamp(Finite(p, pitch_), 0.f, AudioMixer::kMaxPitch);
    ForEachVoice([this](AudioMixer& m, VoiceId id, float) { m.SetPitch(id, pitch_); });
}

void AudioSource::loop(bool on) {
    loop_ = on;
    // One-shots are left out: they are started without looping.
    if (auto* mixer = LiveMixer()) mixer->SetLoop(voice_, on);
}

void AudioSource::mute(bool on) {
    mute_ = on;
    ForEachVoice([this](AudioMixer& m, VoiceId id, float scale) { m.SetVolume(id, Gain(scale)); });
}

double AudioSource::time() const {
    if (auto* mixer = LiveMixer())
        if (auto status = mixer->Status(voice_); status.active) return status.position;
    return startAt_;
}

void AudioSource::time(double seconds) {
    const double length = clip_ ? clip_->length() : 0;
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    auto* mixer = LiveMixer();
    // A paused voice is still active, so it is moved directly; otherwise the time waits for the
    // next Play.
    if (mixer && mixer->Status(voice_).active)
        mixer->Seek(voice_, seconds);
    else
        startAt_ = seconds;
}

// Covers the main voice only; isBusy also counts one-shots and paused voices.
bool AudioSource::isPlaying() const {
    auto* mixer = LiveMixer();
    if (!mixer) return false;
    const auto status = mixer->Status(voice_);
    return status.active && !status.paused;
}

bool AudioSource::isBusy() const {
    auto* mixer = LiveMixer();
    if (!mixer) return false;
    if (mixer->Status(voice_).active) return true;
    return std::ranges::any_of(oneShots_,
                               [&](const OneShot& s) { return mixer->Status(s.id).active; });
}

void AudioSource::Play() {
    auto device = AudioOutput::Shared();
    if (device_.lock() != device) {
        // The device was swapped: whatever played on the old one is not ours to track.
        StopVoices();
        device_ = device;
    }
    auto& mixer = device->Mixer();
    // Play starts over even from a pause; UnPause is the way to carry on from the same spot.
    mixer.Stop(voice_);
    voice_ = kNoVoice;
    // Paused one-shots resume here, even when there is no main clip to play.
    for (auto& shot : oneShots_) mixer.SetPaused(shot.id, false);
    if (!clip_) return;
    voice_ = mixer.Start(clip_, {Gain(1), pitch_, loop_, startAt_});
    // The start time serves one Play; the next begins at zero unless it is set again.
    startAt_ = 0;
}

void AudioSource::Pause() {
    ForEachVoice([](AudioMixer& m, VoiceId id, float) { m.SetPaused(id, true); });
}

void AudioSource::UnPause() {
    ForEachVoice([](AudioMixer& m, VoiceId id, float) { m.SetPaused(id, false); });
}

void AudioSource::Stop() {
    StopVoices();
    startAt_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) return;
    auto device = AudioOutput::Shared();
    if (device_.lock() != device) {
        StopVoices();
        device_ = device;
    }
    auto& mixer = device->Mixer();
    // Finished one-shots are dropped here, so the list does not grow with each sound played.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.Status(s.id).active; });
    // There is no upper limit here: volume 0.5 with scale 3 gives a gain of 1.5, which the mixer
    // caps at 1.
    const float scale = std::max(Finite(volumeScale, 1), 0.f);
    const VoiceId id = mixer.Start(std::move(c), {Gain(scale), pitch_, false, 0});
    if (id != kNoVoice) oneShots_.push_back({id, scale});
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

// Null before the first play and after the shared device was replaced. Voice ids mean something
// only to the mixer that gave them, so they must not reach another one.
AudioMixer* AudioSource::LiveMixer() const {
    auto device = device_.lock();
    if (!device || device != AudioOutput::Shared()) return nullptr;
    return &device->Mixer();
}

float AudioSource::Gain(float scale) const {
    return mute_ ? 0.f : volume_ * scale;
}

// Passes each voice's own scale, 1 for the main one, so a one-shot at 0.8 under volume 0.5 gets
// 0.4.
void AudioSource::ForEachVoice(const std::function<void(AudioMixer&, VoiceId, float)>& f) {
    auto* mixer = LiveMixer();
    if (!mixer) return;
    if (voice_ != kNoVoice) f(*mixer, voice_, 1);
    for (auto& shot : oneShots_) f(*mixer, shot.id, shot.scale);
}

void AudioSource::StopVoices() {
    // The old device may be gone or replaced; stop what is still reachable on it.
    if (auto device = device_.lock()) {
        auto& mixer = device->Mixer();
        mixer.Stop(voice_);
        for (auto& shot : oneShots_) mixer.Stop(shot.id);
    }
    voice_ = kNoVoice;
    oneShots_.clear();
}

}  // namespace engine
