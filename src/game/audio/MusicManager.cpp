/*
 * Runs the background music on one audio source, from loading a track to its confirmed start,
 * fades and swaps. Load and DoPlay fetch a clip and hand it to Init, which puts it on the source
 * through PutOnSource, fading the old track out first if there is one. Play starts the source at
 * volume 0, and DoWaitAudioPlay fades it in once the playhead really moves. A Play made before any
 * clip is present waits in pendingPlay_ until PutOnSource picks it up. The current clip lives in
 * the session, while pending requests live on the registered manager.
 */
#include "game/audio/MusicManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/events/Session.h"
#include "game/util/FileExtend.h"

namespace game {
namespace {

MusicSession& Music() {
    return Session<MusicSession>();
}

engine::TweenManager& Tweens() {
    return engine::Engine::Current().tweens();
}

// What the resource loader answered; shared so a routine stopped mid-load leaves the
// loader nothing dangling to write into.
struct LoadAnswer {
    MusicManager::ClipPtr clip;
    FileStatus status = FileStatus::Fail;
    bool done = false;
};

engine::Routine LoadClip(std::string path, std::shared_ptr<LoadAnswer> answer) {
    FileExtend::DOLoadRes<MusicManager::ClipPtr>(
        [answer](std::optional<MusicManager::ClipPtr> clip, FileStatus status) {
            answer->clip = clip ? *clip : nullptr;
            answer->status = status;
            answer->done = true;
        },
        std::move(path));
    // A plain pointer in the wait: the frame's own `answer` keeps the record alive.
    const LoadAnswer* waiting = answer.get();
    co_await engine::WaitUntil{[waiting] { return waiting->done; }};
}

void Call(const MusicManager::Done& f) {
    if (f) f();
}
void Call(const MusicManager::DoneOk& f, bool ok) {
    if (f) f(ok);
}

}  // namespace

// Null when no manager is registered or its source is gone; callers check it each time because
// either can disappear with the scene.
engine::AudioSource* MusicManager::AudioSourceReal() {
    MusicManager* self = Live<MusicManager>().Get();
    return self ? self->audioSourceReal.Get() : nullptr;
}

float MusicManager::MaxVolume() {
    MusicManager* self = Live<MusicManager>().Get();
    return self ? self->maxVolume : 1.0f;
}

engine::Signal<const std::string&>& MusicManager::OnClipChanged() {
    return Music().clipChanged;
}

float& MusicManager::latency() {
    return Music().latency;
}

const MusicManager::ClipPtr& MusicManager::AudioClip() {
    return Music().audioClip;
}

void MusicManager::AudioClip(ClipPtr clip) {
    ClipPtr& current = Music().audioClip;
    // Clips count as the same track when their names match, so an equal name keeps the old clip
    // object and tells nobody. A null clip gets past this test and clears the track.
    if (current && clip && (clip == current || clip->name() == current->name())) return;
    current = std::move(clip);
    if (OnClipChanged().Count() > 0) OnClipChanged().Invoke(current ? current->name() : "");
}

bool MusicManager::IsPlaying() {
    auto* source = AudioSourceReal();
    return source && source->isPlaying();
}

bool MusicManager::IsOn() {
    MusicManager* self = Live<MusicManager>().Get();
    if (!self || !self->musicToggle) return true;
    return self->musicToggle->isOn;
}

void MusicManager::Awake() {
    // The newest manager takes over the registration; OnDestroy allows for an older one going away
    // later.
    Live<MusicManager>() = this;
    if (!audioSourceReal) {
        auto* own = gameObject().GetComponent<engine::AudioSource>();
        if (!own) {
            own = &gameObject().AddComponent<engine::AudioSource>();
            // Keeps the added source from starting by itself, since starts are meant to go through
            // Play.
            own->playOnAwake = false;
        }
        audioSourceReal = own;
    }
}

void MusicManager::Start() {
    if (musicToggle) {
        // Switching off only fades the volume to 0 and leaves the source running, so switching on
        // brings back the same track further along.
        toggleListener_ = musicToggle->onValueChanged.AddListener([](bool on) {
            if (on)
                FadeIn(nullptr, MaxVolume(), 0.125f);
            else
                FadeOut(nullptr, 0.5f);
        });
    }
    if (!defaultTrack.empty()) {
        engine::Ref<MusicManager> self(this);
        // Loaded without autoplay, so the track waits on the source for a Play. The Ref guards
        // against the manager being gone when the load answers.
        StartCoroutine(Load(
            [self](ClipPtr clip, FileStatus) {
                if (self && clip) self->defaultClip = clip;
            },
            defaultTrack, false));
    }
}

void MusicManager::OnDestroy() {
    toggleListener_.Disconnect();
    auto& live = Live<MusicManager>();
    // Clears the session's clip only if no other manager has taken over; a newer one keeps its
    // registration and its track. An entry that already reads as empty is treated as this
    // manager's own.
    if (live.Get() == this || !live) {
        live.Reset();
        Music().audioClip.reset();
    }
}

void MusicManager::KillFades(engine::AudioSource& source) {
    // Goes by target, so pitch bends and a delayed start on this source end along with its fades.
    Tweens().Kill(source);
}

engine::TweenHandle MusicManager::FadeTo(engine::AudioSource& source, float volume,
                                         float fadeTime) {
    // The tween can outlive the source, so both accessors go through a Ref and do nothing useful
    // to a source that is gone.
    engine::Ref<engine::AudioSource> ref(source);
    return Tweens()
        .To<float>(
            &source, [ref] { return ref ? ref->volume() : 0.f; },
            [ref](float v) {
                if (ref) ref->volume(v);
            },
            volume, fadeTime)
        .SetId(kTweenId)
        .SetUpdate(true);
}

void MusicManager::Play(DoneOk actionOnDone, float time, bool loop, float fadeTime,
                        float audioSourceRealDelay) {
    auto* source = AudioSourceReal();
    if (!source) {
        Call(actionOnDone, false);
        return;
    }
    // An older fade left running would change the volume while the new start is meant to be
    // silent.
    KillFades(*source);
    if (!source->clip()) {
        // The track is still loading: it starts as soon as it is on the source.
        Live<MusicManager>()->pendingPlay_ =
            PendingPlay{std::move(actionOnDone), time, loop, fadeTime};
        return;
    }
    engine::Ref<engine::AudioSource> ref(source);
    // Volume 0 keeps the start silent until DoWaitAudioPlay confirms it. Pitch goes back to 1
    // because a bend or fade that was cut short may have left it elsewhere. The source is held by
    // Ref, as a delayed start may find it gone and then answers false.
    auto start = [ref, actionOnDone, time, loop, fadeTime](bool setPosition) {
        if (!ref) return Call(actionOnDone, false);
        if (setPosition) ref->time(time);
        ref->loop(loop);
        ref->volume(0);
        ref->pitch(1);
        ref->Play();
        WaitAudioPlay(actionOnDone, time, fadeTime);
    };
    if (audioSourceRealDelay > 0) {
        // The delayed start plays whatever the switch says; the switch only decides the
        // fade-in once the start is confirmed.
        Tweens()
            .DelayedCall(
                audioSourceRealDelay, [start] { start(true); }, true)
            .SetId(kTweenId)
            .SetTarget(*source);
        return;
    }
    // An immediate start is refused while the switch is off, and the caller hears false.
    if (!IsOn()) {
        Call(actionOnDone, false);
        return;
    }
    start(false);
}

void MusicManager::WaitAudioPlay(DoneOk actionOnDone, float time, float fadeTime) {
    MusicManager* self = Live<MusicManager>().Get();
    if (!self) return Call(actionOnDone, false);
    // One watch at a time: an older one left running could report and fade in for a start that has
    // been replaced.
    if (self->startWatch_) self->StopCoroutine(self->startWatch_);
    self->startWatch_ = self->StartCoroutine(self->DoWaitAudioPlay(actionOnDone, time, fadeTime));
}

engine::Routine MusicManager::DoWaitAudioPlay(DoneOk actionOnDone, float time, float fadeTime) {
    // Real time: a full-screen ad stops game time, not the music.
    double since = engine::Time::unscaledTime();
    // First wait: the source must report that it is playing. The clock starts afresh for the
    // second wait, so a start can take up to about twice kStartTimeout, 10 seconds, before it is
    // given up.
    while (!IsPlaying()) {
        if (engine::Time::unscaledTime() - since > kStartTimeout) {
            engine::Log::Warning("Play Music failed!");
            Call(actionOnDone, false);
            co_return;
        }
        co_await engine::NextFrame{};
    }
    since = engine::Time::unscaledTime();
    // Second wait: the playhead must be strictly past the mark. With time 0 and latency 0 it has
    // to have left 0, so a source that says it plays but does not advance is not taken as started.
    while (!(audioSourceReal && audioSourceReal->time() > time + latency())) {
        if (engine::Time::unscaledTime() - since > kStartTimeout) {
            engine::Log::Warning("Play Music -> wait latency failed!");
            Call(actionOnDone, false);
            co_return;
        }
        co_await engine::NextFrame{};
    }
    // The caller is told before the fade begins, and the switch and source are checked after that
    // because the callback may change them. With the switch off the start still counts as a
    // success and stays at volume 0.
    Call(actionOnDone, true);
    if (IsOn() && audioSourceReal) FadeTo(*audioSourceReal, MaxVolume(), fadeTime);
}

void MusicManager::Pause() {
    auto* source = AudioSourceReal();
    if (source && IsOn()) source->Pause();
}

void MusicManager::UnPause(float fadeTime) {
    auto* source = AudioSourceReal();
    if (!source || !IsOn()) return;
    // FadeTo works from the current volume, so it is set to 0 for a rise from silence. With no
    // fade time the volume is left alone here.
    if (fadeTime > 0) source->volume(0);
    KillFades(*source);
    FadeTo(*source, MaxVolume(), fadeTime);
    source->UnPause();
}

void MusicManager::Stop(Done actionOnDone, bool pitch, float fadeTime) {
    StopFade(std::move(actionOnDone), pitch, fadeTime);
}

// Returns an active handle only when a fade was really begun. In the other cases actionOnDone has
// already run by the time this returns, which Init has to allow for.
engine::TweenHandle MusicManager::StopFade(Done actionOnDone, bool pitch, float fadeTime) {
    auto* source = AudioSourceReal();
    if (!source) {
        Call(actionOnDone);
        return {};
    }
    // Nothing audible to fade, so the source stops at once; this also ends a track that plays
    // silently with the switch off.
    if (fadeTime <= 0 || source->volume() <= 0) {
        source->Stop();
        Call(actionOnDone);
        return {};
    }
    if (!source->isPlaying()) {
        Call(actionOnDone);
        return {};
    }
    engine::Ref<engine::AudioSource> ref(source);
    auto fade = FadeTo(*source, 0, fadeTime);
    // Pitch is set to the volume itself: a fade from 0.75 begins near pitch 0.75 and both sink to
    // 0.
    if (pitch)
        fade.OnUpdate([ref] {
            if (ref) ref->pitch(ref->volume());
        });
    fade.OnComplete([ref, actionOnDone] {
        // Puts back the levels the fade drove down, so the source is not left mute or bent for its
        // next use.
        if (ref) {
            ref->pitch(1);
            ref->volume(MaxVolume());
            ref->Stop();
        }
        Call(actionOnDone);
    });
    return fade;
}

void MusicManager::FadeIn(Done actionOnDone, float volume, float fadeTime) {
    auto* source = AudioSourceReal();
    if (!source) return;
    // A running fade is ended even if the switch then turns out to be off. In that case, or with
    // no source, actionOnDone is not called.
    KillFades(*source);
    if (!IsOn()) return;
    FadeTo(*source, volume, fadeTime).OnComplete([actionOnDone] { Call(actionOnDone); });
}

void MusicManager::FadeOut(Done actionOnDone, float fadeTime) {
    auto* source = AudioSourceReal();
    if (!source) return;
    // Does not ask the switch, because the switch's own listener calls this after it has gone off.
    KillFades(*source);
    FadeTo(*source, 0, fadeTime).OnComplete([actionOnDone] { Call(actionOnDone); });
}

void MusicManager::SetPitch(float pitch, float timeAnim, Done actionOnDone,
                            std::function<void(float)> onUpdate) {
    auto* source = AudioSourceReal();
    if (!source) return;
    // An immediate change sets the pitch without calling either callback.
    if (timeAnim <= 0) {
        source->pitch(pitch);
        return;
    }
    // Also ends a volume fade in progress, which then stays at the level it had reached.
    KillFades(*source);
    engine::Ref<engine::AudioSource> ref(source);
    Tweens()
        .To<float>(
            source, [ref] { return ref ? ref->pitch() : 1.f; },
            [ref](float p) {
                if (ref) ref->pitch(p);
            },
            pitch, timeAnim)
        .SetId(kTweenId)
        .SetUpdate(true)
        .OnUpdate([ref, onUpdate] {
            MusicManager* self = Live<MusicManager>().Get();
            if (ref && onUpdate && self && self->musicToggle && IsOn()) onUpdate(ref->volume());
        })
        .OnComplete([actionOnDone] { Call(actionOnDone); });
}

void MusicManager::PutOnSource(ClipPtr clip, bool autoPlay, const DoneOk& actionOnDone) {
    // The source is given the session's clip, not the argument: if the setter kept an older clip
    // of the same name, both still agree.
    AudioClip(clip);
    if (auto* source = AudioSourceReal()) source->clip(AudioClip());
    MusicManager* self = Live<MusicManager>().Get();
    if (self && self->pendingPlay_) {
        // Moved out and cleared before Play runs, so that a callback asking for another start
        // finds the slot free.
        PendingPlay play = std::move(*self->pendingPlay_);
        self->pendingPlay_.reset();
        // The waiting Play goes ahead with its own settings. The caller of this method hears true
        // for the track being on the source, not for the start.
        if (!autoPlay) {
            Play(std::move(play.actionOnDone), play.time, play.loop, play.fadeTime, 0);
            return Call(actionOnDone, true);
        }
        // Started anyway: both callers hear how it went.
        Play(
            [first = play.actionOnDone, second = actionOnDone](bool ok) {
                Call(first, ok);
                Call(second, ok);
            },
            0, true, 0.5f, 0);
        return;
    }
    if (autoPlay)
        Play(actionOnDone, 0, true, 0.5f, 0);
    else
        Call(actionOnDone, true);
}

void MusicManager::Init(DoneOk actionOnDone, ClipPtr clip, bool autoPlay) {
    MusicManager* self = Live<MusicManager>().Get();
    if (!self || !clip) return Call(actionOnDone, false);
    if (!AudioClip()) return PutOnSource(std::move(clip), autoPlay, actionOnDone);
    // The same name means the track is already in place: it is started only if asked for and not
    // playing, so a repeated request does not restart it.
    if (AudioClip()->name() == clip->name()) {
        if (autoPlay && !IsPlaying())
            Play(actionOnDone, 0, true, 0.5f, 0);
        else
            Call(actionOnDone, true);
        return;
    }
    // A swap already fading out takes the newer track; the older request is answered.
    if (self->swap_ && self->swapFade_.IsActive()) {
        // Say A is fading out for B when C is asked for: B's caller hears false, and the same fade
        // goes on to bring in C. This works because the fade's callback reads swap_ only when it
        // finishes.
        Call(self->swap_->actionOnDone, false);
        self->swap_ = Swap{std::move(clip), autoPlay, std::move(actionOnDone)};
        return;
    }
    // Stored before StopFade is called, since with a silent or stopped source the callback runs
    // inside that call and needs the record already there.
    self->swap_ = Swap{std::move(clip), autoPlay, std::move(actionOnDone)};
    engine::Ref<MusicManager> ref(self);
    self->swapFade_ = StopFade(
        [ref] {
            MusicManager* m = ref.Get();
            if (!m || !m->swap_) return;
            Swap swap = std::move(*m->swap_);
            // Cleared before the clip goes on the source, so an Init made from a callback can
            // begin a swap of its own.
            m->swap_.reset();
            PutOnSource(std::move(swap.clip), swap.autoPlay, swap.actionOnDone);
        },
        false, 0.25f);
}

engine::Routine MusicManager::DoPlay(std::string fileName, bool autoPlay, DoneOk onDone) {
    auto loaded = std::make_shared<LoadAnswer>();
    co_await LoadClip(std::move(fileName), loaded);
    // The clip keeps the name it was loaded with, unlike in Load, and Init compares by that name.
    if (loaded->clip) Init(std::move(onDone), loaded->clip, autoPlay);
}

engine::Routine MusicManager::Load(std::function<void(ClipPtr, FileStatus)> actionOnDone,
                                   std::string fileId, bool autoPlay) {
    // Capturing by reference works here because this lambda is used only inside the routine, whose
    // frame holds the parameter.
    auto answer = [&actionOnDone](ClipPtr clip, FileStatus status) {
        if (actionOnDone) actionOnDone(std::move(clip), status);
    };
    // An empty id stands for the default track, which is started whatever autoPlay says;
    // actionOnDone is not called.
    if (fileId.empty()) {
        if (MusicManager* self = Live<MusicManager>().Get()) Init(nullptr, self->defaultClip, true);
        co_return;
    }
    // The track is already current, so nothing is loaded. Success is reported without waiting to
    // hear whether the start worked.
    if (AudioClip() && AudioClip()->name() == fileId) {
        if (autoPlay) Play(nullptr, 0, true, 0.5f, 0);
        answer(AudioClip(), FileStatus::Success);
        co_return;
    }
    auto loaded = std::make_shared<LoadAnswer>();
    co_await LoadClip("tracks/" + fileId, loaded);
    if (loaded->status != FileStatus::Success || !loaded->clip) {
        answer(nullptr, loaded->status);
        co_return;
    }
    ClipPtr clip = loaded->clip;
    // Named by its id so that later checks by name recognise it: "a1" loaded from "tracks/a1"
    // becomes "a1", and the next Load of "a1" takes the short way above.
    clip->name(fileId);
    // A start that fails is reported as a failure, not as a load that went well.
    Init(
        [clip, actionOnDone](bool ok) {
            // Works on copies of the clip and callback, because Init may answer after a fade-out
            // or a watched start, when this routine has ended.
            if (actionOnDone)
                actionOnDone(ok ? clip : nullptr, ok ? FileStatus::Success : FileStatus::Fail);
        },
        clip, autoPlay);
}

}  // namespace game
