/*
 * Checks the two ways of playing a sound. Gameplay sounds go through PlayBattle, which keeps one
 * running player per name, while interface sounds go through Play, which uses a fixed pool and
 * falls back to a temporary player when the pool is full. Temporary players are scene objects
 * named after their clip, so counting those objects shows both doubled sounds and players left
 * behind.
 */
#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include "game/audio/AudioWorld.h"

using game::SoundManager;

TEST(SoundManager, AGameplaySoundAskedEveryFrameStartsOnceUntilItEnds) {
    AudioWorld w;
    w.Sounds({AudioWorld::Clip("Tape", 0.5)});
    for (int i = 0; i < 20; ++i) {
        // A name that is still sounding is not started again, so twenty requests in twenty frames
        // leave one player.
        SoundManager::PlayBattle("Tape", false);
        w.Step();
    }
    EXPECT_EQ(AudioWorld::Objects("TempAudio - Tape"), 1);
    w.StepSeconds(0.3);  // past the clip's end: the entry and the player are gone
    EXPECT_EQ(AudioWorld::Objects("TempAudio - Tape"), 0);
    EXPECT_FALSE(SoundManager::BattleSource("Tape"));
    SoundManager::PlayBattle("Tape", false);
    EXPECT_TRUE(SoundManager::BattleSource("Tape"));
}

TEST(SoundManager, TheDelayedCleanUpLeavesASoundStartedAgainAlone) {
    AudioWorld w;
    w.Sounds({AudioWorld::Clip("Tape", 0.5)});
    SoundManager::PlayBattle("Tape", false);
    w.StepSeconds(0.25);
    SoundManager::StopBattle("Tape");
    SoundManager::PlayBattle("Tape", false);
    auto second = SoundManager::BattleSource("Tape");
    // The first sound's clean-up falls due at 0.5 s and the second's at 0.75 s. This stops at
    // about 0.6 s, between the two, so a clean-up that went by name alone would have removed the
    // second sound.
    w.StepSeconds(0.35);  // the first sound's clean-up time
    EXPECT_TRUE(SoundManager::BattleSource("Tape"));
    EXPECT_EQ(SoundManager::BattleSource("Tape"), second);
}

TEST(SoundManager, SwitchingSoundOffStopsEveryGameplaySoundAndFreesItsPlayer) {
    AudioWorld w;
    auto& m = w.Sounds({AudioWorld::Clip("Tape", 2), AudioWorld::Clip("Peel_paper", 2),
                        AudioWorld::Clip("sfx_click", 0.2)});
    // One looping and one plain sound: the looping one would never end by itself, so switching off
    // has to free it.
    SoundManager::PlayBattle("Tape", true);
    SoundManager::PlayBattle("Peel_paper", false);
    w.Step();
    m.soundToggle->SetIsOn(false);
    w.Step();
    EXPECT_TRUE(SoundManager::listSoundPlaying()->empty());
    EXPECT_EQ(AudioWorld::Objects("TempAudio - Tape"), 0) << "a looping player goes too";
    EXPECT_EQ(AudioWorld::Objects("TempAudio - Peel_paper"), 0);

    SoundManager::Play("Tape");
    SoundManager::PlayBattle("Tape", false);
    w.Step();
    EXPECT_FALSE(SoundManager::BattleSource("Tape")) << "switched off: nothing plays";
    EXPECT_TRUE(w.Logged("There is no sound").empty());

    m.soundToggle->SetIsOn(true);  // switched on: a click is heard from the pool
    int busy = 0;
    // Nothing was requested since the switch came back on, so the one busy pool source is the
    // switch's own click.
    for (auto& obj : SoundManager::soundObjList()) busy += obj.aSource->isBusy();
    EXPECT_EQ(busy, 1);
}

TEST(SoundManager, AnEleventhInterfaceSoundGetsATemporaryPlayerThatGoesWithItsClip) {
    AudioWorld w;
    w.Sounds({AudioWorld::Clip("Button", 0.4)});
    // No frame passes between the calls, so no source is freed: ten fill the pool and the eleventh
    // needs a player of its own.
    for (int i = 0; i < 11; ++i) SoundManager::Play("Button");
    EXPECT_EQ(AudioWorld::Objects("TempAudio - Button"), 1);
    for (auto& obj : SoundManager::soundObjList()) EXPECT_TRUE(obj.aSource->isBusy());
    w.StepSeconds(0.5);
    EXPECT_EQ(AudioWorld::Objects("TempAudio - Button"), 0);
    for (auto& obj : SoundManager::soundObjList()) EXPECT_FALSE(obj.aSource->isBusy());
}

TEST(SoundManager, AnUnknownNameWarnsAndAMissingSwitchIsReported) {
    AudioWorld w;
    w.Sounds({}, false);
    EXPECT_EQ(w.Logged("[SoundManager]  soundToggle NULL").size(), 1u);
    SoundManager::Play("no_such_sound");
    EXPECT_EQ(w.Logged("There is no sound file with the name [no_such_sound]").size(), 1u);
    SoundManager::PlayBattle("no_such_sound", false);
    // The count is still 1, left from the Play call above, so PlayBattle added no warning.
    EXPECT_EQ(w.Logged("no_such_sound").size(), 1u) << "gameplay names are dropped quietly";
}

TEST(SoundManager, TheShippedSoundsFolderHoldsEveryNameTheGamePlays) {
    AudioWorld w;
    w.Sounds({});
    // Reads the real sounds folder. A name missing there would otherwise go unnoticed for gameplay
    // sounds, which are dropped without a warning.
    SoundManager::LoadAllSounds("");
    for (const char* name : {"Button", "sfx_intro", "sfx_click", "end_level_bling_bling",
                             "item_tren_troi_roi_xuong", "Stamp_cover_book", "Tape",
                             "Ripping_paper", "Peel_plastic_off", "Peel_paper", "Tear_paper"})
        EXPECT_TRUE(SoundManager::allSounds().contains(name)) << name;
    SoundManager::LoadAllSounds("NoSuchFolder");
    EXPECT_EQ(w.Logged("[LoadAllSounds] NoSuchFolder is not correct!?").size(), 1u);
}
