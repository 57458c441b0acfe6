#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundObj.h"

namespace game {

// The sounds of one game session: the clips cached so far, the pool of players and the
// gameplay sounds now playing.
struct SoundSession {
    std::map<std::string, std::shared_ptr<engine::AudioClip>> allSounds;
    std::vector<SoundObj> soundObjList;
    std::optional<std::map<std::string, engine::Ref<engine::AudioSource>>> listSoundPlaying;
};

// Short sounds by name. Interface sounds play as one-shots on a small pool of players;
// gameplay sounds (peeling, tearing, taping, stamping, a falling tool) each get a
// temporary player of their own, can be stopped by name and never overlap themselves.
// Clips come from the built-in resources under `soundPath` and are cached by name.
// Prefab fields: loadAllSoundsAtStart, soundPath, soundIntro, soundToggle, soundObjTempList.
class SoundManager : public engine::Component {
public:
    bool loadAllSoundsAtStart = true;
    std::string soundPath = "Sounds";
    std::string soundIntro = "sfx_intro";
    engine::Ref<engine::Toggle> soundToggle;
    int soundObjTempList = 10;
    engine::Ref<engine::Transform> parrentTransform;

    static void Describe(engine::Fields<SoundManager>& f) {
        f("loadAllSoundsAtStart", &SoundManager::loadAllSoundsAtStart)(
            "soundPath", &SoundManager::soundPath)("soundIntro", &SoundManager::soundIntro)(
            "soundToggle", &SoundManager::soundToggle)("soundObjTempList",
                                                       &SoundManager::soundObjTempList);
    }

    // Clip cache by name; the first clip of a name wins.
    static std::map<std::string, std::shared_ptr<engine::AudioClip>>& allSounds();
    // The pool of reusable players.
    static std::vector<SoundObj>& soundObjList();
    // Gameplay sounds now playing, by the name they were asked for.
    static std::optional<std::map<std::string, engine::Ref<engine::AudioSource>>>&
    listSoundPlaying();

    // "[SoundManager] ", or empty with no instance.
    static std::string TAG();

    // An interface sound from the pool.
    static void Play(const std::string& fileName);
    void UIPlay(const std::string& fileName) { Play(fileName); }
    // A gameplay sound on a temporary player of its own; ignored while it still plays.
    static void PlayBattle(const std::string& fileName, bool isLoop);
    static void StopBattle(const std::string& fileName);
    static void StopBattle();
    // The player of a gameplay sound now playing, to shape it as it plays.
    static engine::Ref<engine::AudioSource> BattleSource(const std::string& fileName);
    static void PlayTemp(const std::shared_ptr<engine::AudioClip>& clip, bool setPos,
                         engine::Vec3 pos);
    static void PlayClipAt(const std::shared_ptr<engine::AudioClip>& clip, bool setPos,
                           engine::Vec3 pos);
    // Caches every clip under a resource folder; empty means `soundPath`.
    static void LoadAllSounds(const std::string& path);
    static void PreloadGamePlay();
    // Whether a sound asked for now would be heard at all (instance, switch).
    static bool CanPlay();

    void ToggleSound(bool isOn);
    void InitSoundObjTempList();
    // Plays every cached clip at once, to hear the mix.
    void TestComboSound();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Loads the single clip `soundPath` + `folder` + `fileName` into the cache.
    static void CacheOne(const std::string& folder, const std::string& fileName);
    static void CacheFolder(const std::string& path, bool reportMissing);
    // A pooled player that is free, preferring one that last held `clip`.
    static SoundObj* FreePlayer(const std::shared_ptr<engine::AudioClip>& clip);
    static SoundObj TempPlayer(const engine::AudioClip& clip);

    bool hasSoundToggle_ = false;
    engine::Connection toggleListener_;
};

}  // namespace game
