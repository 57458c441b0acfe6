/*
 * Keeps a list of voices and sums them into the output block on each Render. The public methods
 * take the mutex themselves, and it is not recursive, so none may be called with it held. A voice
 * that plays out is erased from the list while its clip moves to ended_, which Start and Stop
 * empty through ReleaseEnded. Voice positions are kept in clip frames and turned into seconds only
 * for Status.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

float Unit(float v) {
    // NaN and infinity become silence, as clamp alone would let NaN through.
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
float Pitch(float p) {
    return std::isfinite(p) ? std::clamp(p, 0.f, AudioMixer::kMaxPitch) : 1.f;
}

// Start or seek position in clip frames, inside the clip.
double FramePosition(const AudioClip& clip, double seconds) {
    // Otherwise 1.5 seconds at 44100 Hz gives frame 66150; a time past the end gives the frame
    // count, where a voice that does not loop ends at once.
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    const double frame = seconds * clip.frequency();
    return std::min(frame, static_cast<double>(clip.samples()));
}

}  // namespace

AudioMixer::AudioMixer(int outputRate) : rate_(std::max(outputRate, 1)) {
    ended_.reserve(kMaxVoices);
}

VoiceId AudioMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
    if (!clip || clip->samples() == 0) return kNoVoice;
    // Must come before the lock below, since ReleaseEnded takes the same mutex.
    ReleaseEnded();
    const double at = FramePosition(*clip, params.startSeconds);
    {
        std::lock_guard lock(mutex_);
        if (static_cast<int>(voices_.size()) < kMaxVoices) {
            // The clip is moved only when there is room, so the warning below can still read its
            // name. Ids count up from 1, which keeps them apart from kNoVoice.
            voices_.push_back({nextId_, std::move(clip), at, Unit(params.volume),
                               Pitch(params.pitch), params.loop, false});
            return nextId_++;
        }
    }
    Log::WarningF("[Audio] Every voice is busy; {} is not played", clip->name());
    return kNoVoice;
}

void AudioMixer::Stop(VoiceId id) {
    ReleaseEnded();
    // Declared before the lock guard, so it is destroyed after the mutex is released.
    std::shared_ptr<const AudioClip> stopped;  // freed after the lock
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](Voice& v) {
        if (v.id != id) return false;
        stopped = std::move(v.clip);
        return true;
    });
}

void AudioMixer::ReleaseEnded() {
    std::vector<std::shared_ptr<const AudioClip>> ended;  // freed after the lock
    ended.reserve(kMaxVoices);
    std::lock_guard lock(mutex_);
    // The vector swapped in already has its capacity reserved, so Render can go on adding clips
    // without growing it from nothing.
    ended_.swap(ended);
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->paused = paused;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->volume = Unit(volume);
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->pitch = Pitch(pitch);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->loop = loop;
}

void AudioMixer::Seek(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->position = FramePosition(*v->clip, seconds);
}

VoiceStatus AudioMixer::Status(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    if (!v) return {};
    return {true, v->paused, v->position / v->clip->frequency()};
}

int AudioMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::masterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = Unit(volume);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::Render(std::span<float> out) {
    // Mix adds to what is there, so the block must start silent.
    std::fill(out.begin(), out.end(), 0.f);
    {
        std::lock_guard lock(mutex_);
        std::erase_if(voices_, [&](Voice& v) {
            // A paused voice skips Mix, so its position stays put. One that ends midway has
            // already added its last frames.
            if (v.paused || Mix(v, out, v.volume * master_)) return false;
            ended_.push_back(std::move(v.clip));
            return true;
        });
    }
    for (float& s : out) s = std::clamp(s, -1.f, 1.f);
}

// Call with the mutex held, and drop the pointer before releasing it: adding or erasing voices can
// move the elements.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

bool AudioMixer::Mix(Voice& v, std::span<float> out, float gain) const {
    const AudioClip& clip = *v.clip;
    const auto data = clip.data();
    const int channels = clip.channels();
    const std::int64_t frames = clip.samples();
    const double end = static_cast<double>(frames);
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output moves 0.5.
    // Pitch 0 holds the voice on one spot, so it does not end by itself.
    const double step = static_cast<double>(v.pitch) * clip.frequency() / rate_;
    // Channel of the clip that feeds each output side: mono feeds both.
    const int right = channels > 1 ? 1 : 0;
    const std::size_t count = out.size() / kChannels;
    for (std::size_t i = 0; i < count; ++i) {
        if (v.position >= end) {
            if (!v.loop) return false;
            // fmod rather than one subtraction, because a step can span a short clip several
            // times: position 5 in a 2-frame clip becomes 1. Start refuses empty clips, so end is
            // above zero.
            v.position = std::fmod(v.position, end);
        }
        const auto a = static_cast<std::int64_t>(v.position);
        const float t = static_cast<float>(v.position - static_cast<double>(a));
        // Interpolate towards the next frame; past the end that is the start again when
        // looping, else the last frame itself.
        const std::int64_t b = a + 1 < frames ? a + 1 : (v.loop ? 0 : a);
        const float* fa = data.data() + a * channels;
        const float* fb = data.data() + b * channels;
        // At position 2.25 this takes frame 2 plus a quarter of the difference to frame 3. Clip
        // channels past the second are not heard.
        out[i * kChannels] += gain * (fa[0] + (fb[0] - fa[0]) * t);
        out[i * kChannels + 1] += gain * (fa[right] + (fb[right] - fa[right]) * t);
        v.position += step;
    }
    // Catches a voice that reached its end on the block's last step, so it is dropped now and not
    // one Render later.
    if (v.position >= end && !v.loop) return false;
    return true;
}

}  // namespace engine
