/*
 * Plays short sounds by name through state that lives in the session, not in the component: a clip
 * cache, a pool of players and a map of running gameplay sounds. Awake registers the live
 * instance, and Start then fills the pool, loads clips, hooks up the switch and plays the intro.
 * Play and PlayBattle both check CanPlay, make sure the clip is cached and look it up by name.
 * From there Play borrows a pooled player, while PlayBattle builds a temporary one and records it
 * so that it can be stopped by name. OnDestroy resets the session, which drops all three together.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/ClipFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/AssetPaths.h"
#include "engine/loop/Engine.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/MusicManager.h"
#include "game/events/Session.h"
#include "game/util/FileExtend.h"

namespace game {
namespace {

engine::TweenManager& Tweens() {
    return engine::Engine::Current().tweens();
}

// The engine removes a temporary player once its clip has run out.
void DestroyAfter(engine::GameObject& object, double seconds) {
    // Held as a Ref because the object may go before the delay ends: StopBattle destroys a player
    // early, and the callback then finds the Ref empty and does nothing.
    engine::Ref<engine::GameObject> target(object);
    Tweens()
        .DelayedCall(static_cast<float>(seconds),
                     [target] {
                         if (target) engine::Destroy(target.Get());
                     })
        .SetTarget(object);
}

// Stops a gameplay player and removes its object with it.
void Silence(const engine::Ref<engine::AudioSource>& ref) {
    // An entry can outlive its player, so an empty reference is skipped and the caller can still
    // drop the entry.
    if (auto* source = ref.Get()) {
        source->Stop();
        engine::Destroy(&source->gameObject());
    }
}

engine::Transform* ParentOf(const SoundManager& m) {
    return m.parrentTransform ? m.parrentTransform.Get() : &m.transform();
}

}  // namespace

std::map<std::string, std::shared_ptr<engine::AudioClip>>& SoundManager::allSounds() {
    return Session<SoundSession>().allSounds;
}

std::vector<SoundObj>& SoundManager::soundObjList() {
    return Session<SoundSession>().soundObjList;
}

std::optional<std::map<std::string, engine::Ref<engine::AudioSource>>>&
SoundManager::listSoundPlaying() {
    return Session<SoundSession>().listSoundPlaying;
}

std::string SoundManager::TAG() {
    return Live<SoundManager>() ? "[SoundManager] " : "";
}

bool SoundManager::CanPlay() {
    // Needs a live instance. The switch counts only if Start found one: before Start, or in a
    // scene without a switch, the answer is true. If the switch existed at Start but has gone
    // since, the answer is false.
    SoundManager* self = Live<SoundManager>().Get();
    if (!self) return false;
    return !self->hasSoundToggle_ || (self->soundToggle && self->soundToggle->isOn);
}

void SoundManager::Awake() {
    Live<SoundManager>() = this;
    parrentTransform = transform();
}

void SoundManager::Start() {
    // The pool is filled before the intro at the end of Start, which would otherwise find no free
    // player and need a temporary one.
    InitSoundObjTempList();
    if (loadAllSoundsAtStart) LoadAllSounds("");
    // Remembered apart from the reference, so that CanPlay can tell a scene that never had a
    // switch from one whose switch has gone.
    hasSoundToggle_ = static_cast<bool>(soundToggle);
    if (soundToggle) {
        // The listener holds a Ref instead of a bare this, so a call that comes after the manager
        // has gone does nothing.
        engine::Ref<SoundManager> self(this);
        toggleListener_ = soundToggle->onValueChanged.AddListener([self](bool on) {
            if (self) self->ToggleSound(on);
        });
    } else {
        engine::Log::Warning(TAG() + " soundToggle NULL");
    }
    // The intro also depends on the music switch, unlike other sounds. It must come after
    // hasSoundToggle_ is set, or CanPlay would ignore a switch that is off.
    if (!soundIntro.empty() && CanPlay() && MusicManager::IsOn()) Play(soundIntro);
}

void SoundManager::OnDestroy() {
    toggleListener_.Disconnect();
    auto& live = Live<SoundManager>();
    // If another live manager has registered itself meanwhile, the session now serves that one and
    // must not be reset here.
    if (live.Get() != this && live) return;
    // The players and the cache belong to this scene; the next one starts afresh.
    live.Reset();
    Session<SoundSession>() = {};
}

void SoundManager::InitSoundObjTempList() {
    for (int i = 0; i < soundObjTempList; ++i)
        soundObjList().emplace_back("SoundObj", ParentOf(*this));
}

void SoundManager::LoadAllSounds(const std::string& path) {
    CacheFolder(path, true);
}

void SoundManager::PreloadGamePlay() {
    if (SoundManager* self = Live<SoundManager>().Get())
        CacheFolder(self->soundPath + "/GamePlay/", false);
}

// Loads a folder below Resources/ into the cache. An empty path stands for soundPath, but only
// while an instance is live. With reportMissing false, as for PreloadGamePlay, a folder that can't
// be loaded is passed over silently.
void SoundManager::CacheFolder(const std::string& path, bool reportMissing) {
    SoundManager* self = Live<SoundManager>().Get();
    const std::string folder = path.empty() && self ? self->soundPath : path;
    auto where = engine::AssetPath("Resources/" + folder);
    auto clips = where ? engine::LoadClipFolder(*where) : std::nullopt;
    if (!clips) {
        if (reportMissing) engine::Log::Error("[LoadAllSounds] " + folder + " is not correct!?");
        return;
    }
    // try_emplace leaves a name that is already cached untouched, so loading a second folder never
    // swaps a clip that may be in use.
    for (auto& clip : *clips) allSounds().try_emplace(clip->name(), clip);
}

void SoundManager::CacheOne(const std::string& folder, const std::string& fileName) {
    SoundManager* self = Live<SoundManager>().Get();
    // A cached name returns before any path is built, so repeated plays cost one map lookup.
    if (!self || allSounds().contains(fileName)) return;
    // The folder argument brings its own slashes: with soundPath "Sounds", folder "/GamePlay/" and
    // file "Tape" the path is "Sounds/GamePlay/Tape".
    auto path = FileExtend::ResourcePath(self->soundPath + folder + fileName,
                                         FileExtend::ResourceKind::Audio);
    if (!path) return;
    if (auto clip = engine::AudioClip::Load(path->string()))
        allSounds().try_emplace(fileName, clip);
}

void SoundManager::Play(const std::string& fileName) {
    if (fileName.empty() || !CanPlay()) return;
    // Cached on demand, so a sound plays even if its folder was not loaded at the start. A failed
    // load shows only as a missing entry in the lookup below.
    CacheOne("/", fileName);
    if (auto it = allSounds().find(fileName); it != allSounds().end()) {
        PlayTemp(it->second, false, {});
        return;
    }
    engine::Log::Warning(
        TAG() + " There is no sound file with the name [" + fileName +
        "] in any of the Resources folders.\n Check that the spelling of the fileName (without "
        "the extension) is correct or if the file exists in under a Resources folder");
}

// Returns the first free player that holds this clip, otherwise the first free one, or null when
// all are busy or gone. With player 1 free on clip A and player 2 free on clip B, a request for B
// gets player 2. The pointer leads into the pool vector, so don't keep it across a call that adds
// players.
SoundObj* SoundManager::FreePlayer(const std::shared_ptr<engine::AudioClip>& clip) {
    SoundObj* anyFree = nullptr;
    for (auto& obj : soundObjList()) {
        if (!obj.aSource || obj.aSource->isBusy()) continue;
        if (obj.aSource->clip() == clip) return &obj;
        if (!anyFree) anyFree = &obj;
    }
    return anyFree;
}

SoundObj SoundManager::TempPlayer(const engine::AudioClip& clip) {
    // Reads the live instance without a check; PlayTemp's fallback and PlayBattle get here only
    // after finding one.
    return SoundObj("TempAudio - " + clip.name(), &Live<SoundManager>()->transform());
}

void SoundManager::PlayTemp(const std::shared_ptr<engine::AudioClip>& clip, bool setPos,
                            engine::Vec3 pos) {
    if (!clip || !Live<SoundManager>()) return;
    SoundObj* player = FreePlayer(clip);
    if (!player) {
        // With every pooled player busy, the sound gets a temporary object that is removed after
        // the clip's length.
        PlayClipAt(clip, false, {});
        return;
    }
    if (setPos) player->gameObject->transform().position(pos);
    player->aSource->PlayOneShot(clip);
}

void SoundManager::PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, bool setPos,
                              engine::Vec3 pos) {
    if (!clip || !Live<SoundManager>()) return;
    SoundObj player = TempPlayer(*clip);
    if (setPos) player.gameObject->transform().position(pos);
    player.aSource->PlayOneShot(clip);
    DestroyAfter(*player.gameObject, clip->length());
}

void SoundManager::PlayBattle(const std::string& fileName, bool isLoop) {
    // The map is created before the checks, so it exists after the first call even when nothing is
    // played.
    if (!listSoundPlaying()) listSoundPlaying().emplace();
    if (fileName.empty() || !CanPlay()) return;
    CacheOne("/GamePlay/", fileName);
    auto it = allSounds().find(fileName);
    // The name is the key, so a second request while the first is listed is dropped and the
    // running sound carries on unchanged.
    if (it == allSounds().end() || listSoundPlaying()->contains(fileName)) return;
    const auto& clip = it->second;
    if (!FreePlayer(clip)) return;
    SoundObj player = TempPlayer(*clip);
    auto& source = *player.aSource;
    // The clip is set on the source and started with Play, not as a one-shot, so that it can loop
    // and be stopped through the recorded reference.
    source.clip(clip);
    source.loop(isLoop);
    source.Play();
    engine::Ref<engine::AudioSource> started(source);
    (*listSoundPlaying())[fileName] = started;
    // A loop gets neither a timed removal nor a timed end of its entry; it stays listed until one
    // of the StopBattle overloads or the end of the session.
    if (isLoop) return;
    DestroyAfter(*player.gameObject, clip->length());
    // Only the entry of this very player goes: a sound stopped and started again keeps
    // its new entry.
    Tweens().DelayedCall(
        static_cast<float>(clip->length()),
        [fileName, started] {
            if (!listSoundPlaying()) return;
            auto entry = listSoundPlaying()->find(fileName);
            if (entry != listSoundPlaying()->end() && entry->second.Key() == started.Key())
                listSoundPlaying()->erase(entry);
        },
        true);
}

engine::Ref<engine::AudioSource> SoundManager::BattleSource(const std::string& fileName) {
    // The map is unset until the first PlayBattle of a session, so callers get an empty reference
    // then, just as for a name that isn't playing.
    if (!listSoundPlaying()) return {};
    auto it = listSoundPlaying()->find(fileName);
    return it == listSoundPlaying()->end() ? engine::Ref<engine::AudioSource>() : it->second;
}

void SoundManager::StopBattle(const std::string& fileName) {
    if (!listSoundPlaying()) return;
    auto it = listSoundPlaying()->find(fileName);
    if (it == listSoundPlaying()->end()) return;
    // Silenced before the erase, because the reference passed in lives inside the entry.
    Silence(it->second);
    listSoundPlaying()->erase(it);
}

void SoundManager::StopBattle() {
    if (!listSoundPlaying()) return;
    // Looping players have no scheduled end, so every player goes with its sound.
    for (auto& [name, ref] : *listSoundPlaying()) Silence(ref);
    // Clears the entries but keeps the map itself, so later calls find it set and empty.
    listSoundPlaying()->clear();
}

// Switching on gives an audible click, provided CanPlay agrees. Switching off ends the gameplay
// sounds, loops included, while one-shots on pooled players run out by themselves.
void SoundManager::ToggleSound(bool isOn) {
    if (isOn)
        Play("sfx_click");
    else
        StopBattle();
}

void SoundManager::TestComboSound() {
    // Names are copied first, so that the loop doesn't walk the cache while Play works on it.
    std::vector<std::string> names;
    for (auto& [name, clip] : allSounds()) names.push_back(name);
    for (auto& name : names) Play(name);
}

}  // namespace game
