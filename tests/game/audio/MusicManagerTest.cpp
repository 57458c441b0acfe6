/*
 * Follows the music player's volume, pitch and answers through starts, fades, swaps and stops. The
 * calls are static and act on the component the test has just created, so each test builds its
 * player first and steps once before playing. Time is then moved by slightly more than a fade's
 * length and the real audio source is read. Full volume with a player present is 0.75, which is
 * the level fades return to.
 */
#include "game/audio/MusicManager.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/audio/AudioWorld.h"
#include "game/ui/UIToggle.h"

using game::MusicManager;

namespace {

// A music player on its own object, with a music switch when `withSwitch`, and a
// two-minute track on its source.
MusicManager& Music(bool withSwitch, bool switchOn = true) {
    auto& g = engine::GameObject::Create("MusicManager");
    g.SetActive(false);
    auto& m = g.AddComponent<MusicManager>();
    if (withSwitch) {
        auto& sw = engine::GameObject::Create("Music");
        sw.SetActive(false);
        m.musicToggle = sw.AddComponent<engine::Toggle>();
        // Set before the switch object and the player wake, so both start from the wanted state
        // without a change being reported.
        m.musicToggle->isOn = switchOn;
        sw.AddComponent<game::UIToggle>();
        sw.SetActive(true);
    }
    g.SetActive(true);
    MusicManager::AudioClip(AudioWorld::Clip("calm", 120));
    m.audioSourceReal->clip(MusicManager::AudioClip());
    return m;
}

}  // namespace

TEST(MusicManager, AConfirmedStartFadesInAndTheSwitchFadesOutAndBack) {
    AudioWorld w;
    EXPECT_FLOAT_EQ(MusicManager::MaxVolume(), 1.0f) << "no player yet";
    auto& m = Music(true);
    w.Step();
    EXPECT_FLOAT_EQ(MusicManager::MaxVolume(), 0.75f);
    int answers = 0;
    // A true answer adds 1 and a false one adds 100, so a total of 1 proves a single, positive
    // answer. The 0.5 is the fade in seconds and the last argument is the delay.
    MusicManager::Play([&](bool ok) { answers += ok ? 1 : 100; }, 0, true, 0.5f, 0);
    EXPECT_FLOAT_EQ(m.audioSourceReal->volume(), 0);
    w.StepSeconds(0.8);
    EXPECT_EQ(answers, 1);
    EXPECT_NEAR(m.audioSourceReal->volume(), 0.75f, 1e-4);

    // Switching off takes about half a second to reach silence while the source keeps running, so
    // switching on again only has to raise the volume, which is done within 0.15 s.
    m.musicToggle->SetIsOn(false);
    w.StepSeconds(0.55);
    EXPECT_NEAR(m.audioSourceReal->volume(), 0, 1e-4);
    EXPECT_TRUE(MusicManager::IsPlaying()) << "off fades, it does not stop";
    m.musicToggle->SetIsOn(true);
    w.StepSeconds(0.15);
    EXPECT_NEAR(m.audioSourceReal->volume(), 0.75f, 1e-4);
}

// The switch is treated differently with and without a delay. An immediate play is refused with
// false inside the call; a delayed one does start and answers true but stays at zero volume. True
// therefore means started, not audible.
TEST(MusicManager, WithTheSwitchOffAPlayAnswersFalseAndADelayedPlayStaysSilent) {
    AudioWorld w;
    auto& m = Music(true, false);
    w.Step();
    std::vector<bool> answers;
    MusicManager::Play([&](bool ok) { answers.push_back(ok); }, 0, true, 0.5f, 0);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(MusicManager::IsPlaying());
    MusicManager::Play([&](bool ok) { answers.push_back(ok); }, 0, true, 0.5f, 0.2f);
    w.StepSeconds(1);
    EXPECT_TRUE(MusicManager::IsPlaying());
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(m.audioSourceReal->volume(), 0);
}

TEST(MusicManager, NoSwitchCountsAsOnAndTheStartWatchRunsOnRealTime) {
    AudioWorld w;
    auto& m = Music(false);
    w.Step();
    // With scaled time stopped, the confirmation and the fade can finish only if they count real
    // time.
    engine::Time::timeScale(0);  // a full-screen ad
    bool confirmed = false;
    MusicManager::Play([&](bool ok) { confirmed = ok; }, 0, true, 0.5f, 0);
    w.StepSeconds(0.8);
    engine::Time::timeScale(1);
    EXPECT_TRUE(confirmed);
    EXPECT_NEAR(m.audioSourceReal->volume(), 0.75f, 1e-4);
}

TEST(MusicManager, UnPauseDipsToSilenceAndComesBackOverItsFade) {
    AudioWorld w;
    auto& m = Music(true);
    w.Step();
    MusicManager::Play(nullptr, 0, true, 0, 0);
    w.StepSeconds(0.2);
    MusicManager::UnPause(2);
    EXPECT_FLOAT_EQ(m.audioSourceReal->volume(), 0);
    w.StepSeconds(1);
    // One second into a two-second fade the volume must be somewhere between the ends; the wide
    // bounds leave the shape of the curve open.
    EXPECT_GT(m.audioSourceReal->volume(), 0.1f);
    EXPECT_LT(m.audioSourceReal->volume(), 0.7f);
    w.StepSeconds(1.05);
    EXPECT_NEAR(m.audioSourceReal->volume(), 0.75f, 1e-4);
}

TEST(MusicManager, StopWithPitchSlowsDownThenRestoresAndASilentSourceStopsAtOnce) {
    AudioWorld w;
    auto& m = Music(true);
    w.Step();
    MusicManager::Play(nullptr, 0, true, 0, 0);
    w.StepSeconds(0.2);
    bool stopped = false;
    MusicManager::Stop([&] { stopped = true; }, true, 1);
    w.StepSeconds(0.5);
    // While the stop fades, pitch is tied to volume, so the track slows as it gets quieter. Once
    // stopped, both go back to 1 and 0.75; left at their faded values, the next start would be
    // slow and faint.
    EXPECT_NEAR(m.audioSourceReal->pitch(), m.audioSourceReal->volume(), 1e-4);
    EXPECT_LT(m.audioSourceReal->pitch(), 0.6f);
    w.StepSeconds(0.6);
    EXPECT_TRUE(stopped);
    EXPECT_FLOAT_EQ(m.audioSourceReal->pitch(), 1);
    EXPECT_FLOAT_EQ(m.audioSourceReal->volume(), 0.75f);
    EXPECT_FALSE(MusicManager::IsPlaying());
}

TEST(MusicManager, TwoSwapsInsideOneFadeEndOnTheNewestTrack) {
    AudioWorld w;
    Music(true);
    w.Step();
    MusicManager::Play(nullptr, 0, true, 0, 0);
    w.StepSeconds(0.2);
    std::vector<std::string> heard;
    auto listening = MusicManager::OnClipChanged().AddListener(
        [&](const std::string& name) { heard.push_back(name); });
    std::vector<bool> answers;
    MusicManager::Init([&](bool ok) { answers.push_back(ok); }, AudioWorld::Clip("second", 60),
                       true);
    w.StepSeconds(0.1);
    // Arrives 0.1 s after the first swap, while that one is still fading. The first request is
    // answered false and its track is never announced; the second is answered true.
    MusicManager::Init([&](bool ok) { answers.push_back(ok); }, AudioWorld::Clip("third", 60),
                       true);
    w.StepSeconds(1.5);
    EXPECT_EQ(MusicManager::AudioClip()->name(), "third");
    EXPECT_EQ(heard, std::vector<std::string>{"third"});
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_TRUE(MusicManager::IsPlaying());
}

TEST(MusicManager, LoadAnswersTheCurrentTrackAtOnceAndAMissingOneWithItsStatus) {
    AudioWorld w;
    auto& m = Music(true);
    w.Step();
    std::vector<game::FileStatus> answers;
    auto record = [&](MusicManager::ClipPtr, game::FileStatus s) { answers.push_back(s); };
    // "calm" is already the current track, so it succeeds without a file of that name being
    // needed. The missing name is answered NotFound and must leave the current track in place.
    m.StartCoroutine(MusicManager::Load(record, "calm", false));
    m.StartCoroutine(MusicManager::Load(record, "no_such_track", true));
    w.StepSeconds(0.3);
    EXPECT_EQ(answers, (std::vector<game::FileStatus>{game::FileStatus::Success,
                                                      game::FileStatus::NotFound}));
    EXPECT_EQ(MusicManager::AudioClip()->name(), "calm") << "the current track stays";
}

TEST(MusicManager, AStartAskedBeforeTheTrackArrivedPlaysOnceItIsThere) {
    AudioWorld w;
    auto& g = engine::GameObject::Create("MusicManager");
    auto& m = g.AddComponent<MusicManager>();
    w.Step();
    bool confirmed = false;
    // There is no clip yet, so this start is kept pending without an answer. When Init brings the
    // track, the pending start is carried out and its own callback is confirmed.
    MusicManager::Play([&](bool ok) { confirmed = ok; }, 0, true, 0.5f, 0);
    w.StepSeconds(0.5);
    EXPECT_FALSE(MusicManager::IsPlaying());
    MusicManager::Init(nullptr, AudioWorld::Clip("late", 60), false);
    w.StepSeconds(0.8);
    EXPECT_TRUE(MusicManager::IsPlaying());
    EXPECT_TRUE(confirmed);
    EXPECT_NEAR(m.audioSourceReal->volume(), 0.75f, 1e-3);
}
