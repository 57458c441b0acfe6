#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/data/Fields.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Toggle.h"
#include "game/util/FileStatus.h"

namespace game {

// The music of one game session: the track on the source, and who hears it change.
struct MusicSession {
    std::shared_ptr<engine::AudioClip> audioClip;
    float latency = 0;
    engine::Signal<const std::string&> clipChanged;
};

// The background music on one source: a start is silent until the engine really plays
// it, then fades in; track swaps fade out first; the music switch fades it out and in.
// One per scene; everyone else uses the class-wide operations. Every fade and pitch bend
// carries the tween id "AudioSourceReal".
// Prefab fields: musicToggle, maxVolume, defaultTrack.
class MusicManager : public engine::Component {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;
    using Done = std::function<void()>;
    using DoneOk = std::function<void(bool)>;

    engine::Ref<engine::AudioSource> audioSourceReal;  // none: one on this object
    ClipPtr defaultClip;
    engine::Ref<engine::Toggle> musicToggle;
    float maxVolume = 0.75f;
    // The track under "tracks/" put on the source at start (the first Play plays it).
    std::string defaultTrack;

    static void Describe(engine::Fields<MusicManager>& f) {
        f("musicToggle", &MusicManager::musicToggle)("maxVolume", &MusicManager::maxVolume)(
            "defaultTrack", &MusicManager::defaultTrack);
    }

    // Told the name of each new track put on the source (empty: none).
    static engine::Signal<const std::string&>& OnClipChanged();
    // How far past the asked-for time the source must be before a start counts as heard.
    static float& latency();
    static constexpr const char* kTweenId = "AudioSourceReal";
    // How long a start may take before it counts as failed, in real seconds.
    static constexpr double kStartTimeout = 5;

    static engine::AudioSource* AudioSourceReal();
    static float MaxVolume();
    static const ClipPtr& AudioClip();
    static void AudioClip(ClipPtr clip);
    static bool IsPlaying();
    // No manager or no switch counts as on.
    static bool IsOn();

    static void Play(DoneOk actionOnDone, float time, bool loop, float fadeTime,
                     float audioSourceRealDelay);
    static void WaitAudioPlay(DoneOk actionOnDone, float time, float fadeTime);
    static void Pause();
    static void UnPause(float fadeTime);
    static void Stop(Done actionOnDone, bool pitch, float fadeTime);
    static void FadeIn(Done actionOnDone, float volume, float fadeTime);
    static void FadeOut(Done actionOnDone, float fadeTime);
    static void SetPitch(float pitch, float timeAnim, Done actionOnDone,
                         std::function<void(float)> onUpdate);
    static void Init(DoneOk actionOnDone, ClipPtr clip, bool autoPlay);
    // Loads a clip from a resource path, then Init.
    static engine::Routine DoPlay(std::string fileName, bool autoPlay, DoneOk onDone);
    // Loads the track `fileId` from "tracks/", then Init; reports the clip (none when it
    // did not start) and how the load went.
    static engine::Routine Load(std::function<void(ClipPtr, FileStatus)> actionOnDone,
                                std::string fileId, bool autoPlay);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A start asked for before any track reached the source.
    struct PendingPlay {
        DoneOk actionOnDone;
        float time = 0;
        bool loop = true;
        float fadeTime = 0;
    };
    struct Swap {
        ClipPtr clip;
        bool autoPlay = false;
        DoneOk actionOnDone;
    };

    engine::Routine DoWaitAudioPlay(DoneOk actionOnDone, float time, float fadeTime);
    static engine::TweenHandle FadeTo(engine::AudioSource& source, float volume, float fadeTime);
    static engine::TweenHandle StopFade(Done actionOnDone, bool pitch, float fadeTime);
    static void PutOnSource(ClipPtr clip, bool autoPlay, const DoneOk& actionOnDone);
    static void KillFades(engine::AudioSource& source);

    engine::RoutineHandle startWatch_;
    // A track swap waiting for its fade-out; a second swap in that time takes its place.
    std::optional<Swap> swap_;
    std::optional<PendingPlay> pendingPlay_;
    engine::TweenHandle swapFade_;
    engine::Connection toggleListener_;
};

}  // namespace game
