#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/autoplay/FingerScript.h"
#include "game/autoplay/SceneTargets.h"

namespace engine {
class Button;
class Input;
}  // namespace engine

namespace game {

class Level;
class SelectItem;
class UIIngame;
struct ItemInfo;

// The built-in player: from the home screen through as many levels as asked, it looks at
// the scene for what a player would touch and touches it, only through the engine's input.
// Its choices (which tray cell, how many, when to undo, whether to sit through a rewarded
// video) come from its seed. It checks what it was promised: a whole rewarded video
// unlocks its choice and one closed early does not, cuts along the guide part the sheet,
// and a won page holds what was placed and nothing of a step that is over. In chaos mode
// it also presses Undo, Next and Escape and taps beside every target at random moments.
class AutoPlayer {
public:
    struct Settings {
        int levels = 1;
        std::uint64_t seed = 0;
        double stuckSeconds = 60;  // of game time without the step moving on
        bool pictures = false;     // asks for pictures of notable moments
        bool chaos = false;        // presses and taps out of turn as well
    };
    // Failed: something it checked was wrong (see failure()).
    enum class Outcome { Playing, Won, Stuck, Failed };

    explicit AutoPlayer(Settings settings);

    // Plans and feeds this frame's input; call before each frame is stepped.
    void BeforeFrame(engine::Input& input);
    Outcome outcome() const { return outcome_; }
    int levelsWon() const { return levelsWon_; }
    // Choices unlocked by a rewarded video sat through to its end.
    int unlocksWon() const { return unlocksWon_; }
    // Cuts that parted a sheet.
    int cutsMade() const { return cutsMade_; }
    // Why it stopped, when stuck (the level, the step and what it looked for) or failed.
    const std::string& failure() const { return failure_; }
    // Called with each line worth printing (a level won, being stuck).
    std::function<void(const std::string&)> report;
    // The name of a moment worth a picture ("home", "peel", "cut", "win", "page_<n>" for
    // every page finished, "my_pages", "my_pages_turn" and "levels" at the end), once each, one a
    // frame from the frame it shows; empty otherwise. Taking it clears it.
    std::string TakeShotRequest() {
        if (shots_.empty()) return {};
        std::string name = std::move(shots_.front());
        shots_.pop_front();
        return name;
    }

private:
    // Tries each kind of target in turn; false when none was there.
    bool Act();
    bool ClosePopup();
    bool LeaveMenus();
    bool TakeWin();
    // Presses "Save picture" once per win, waiting a little for it; true while busy with it.
    bool SavePicture();
    // Once the last level is won: home, My pages, every page turned by its corner, home
    // again and the level list, where the run ends.
    bool VisitMyPages();
    bool PlayStep(Level& level, UIIngame& hud);
    bool Cut(engine::Button& confirm);
    bool Tap(const engine::Button* button);
    bool PickCell(UIIngame& hud);
    // A choice made: what the step does with it next.
    void Picked();
    // Waits for the reward or closes early, as planned when the video showed.
    bool SitThroughAd(bool earned);
    bool WaitingForVideo();
    // Once the video is gone: its choice is unlocked and saved exactly when it was earned.
    bool CheckUnlock();
    // Undo, Next, Escape or a tap beside the targets, whichever the seed says; true when
    // something was pressed.
    bool Mischief();
    // What was planned for this step starts again (after an undo).
    void ForgetStepPlan();
    void CheckFinishedPage();
    void WatchProgress(const Level* level);
    void Fail(std::string why);
    void Say(const std::string& line);
    // Asks for the picture `name` once, when pictures are wanted; true when asked now.
    bool Shot(const std::string& name);
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

    Settings settings_;
    std::mt19937_64 random_;
    FingerScript fingers_;
    Outcome outcome_ = Outcome::Playing;
    int levelsWon_ = 0;
    int unlocksWon_ = 0;
    int cutsMade_ = 0;
    std::string failure_;
    std::string lookingFor_;
    double settleUntil_ = 0;
    // The step being played, and what was done in it.
    const Level* level_ = nullptr;
    int stepIndex_ = -1;
    double stepSince_ = 0;
    int picks_ = 0;
    int wantedPicks_ = 1;
    int cuts_ = 0;               // strokes of the plan made
    int cutsCounted_ = 0;        // of the sheet's cuts, those already in cutsMade_
    bool cutConfirmed_ = false;  // the panel was confirmed; it goes away by itself
    std::vector<Stroke> cutPlan_;
    std::vector<const SelectItem*> refused_;
    bool undone_ = false;
    bool awaitTray_ = false;  // a gesture step's choice was made: its tray is to come back
    bool trayGone_ = false;
    bool gestureDue_ = false;  // a tape or seal choice waits for its stroke
    // The locked choice whose video was asked for, and how that video went.
    struct Unlock {
        std::weak_ptr<ItemInfo> choice;
        bool watching = false;    // the video is on screen
        bool closeEarly = false;  // planned when it showed
        bool earned = false;      // the reward was there when it was last seen
        double askedAt = 0;       // unscaled time of the tap that asked for it
    } unlock_;
    double chaosAt_ = 0;
    bool escapedThisLevel_ = false;
    std::deque<std::string> shots_;  // one picture a frame, oldest first
    std::vector<std::string> shotsTaken_;
    std::size_t peelShotAt_ = 0;  // the planned events left when the curl is halfway
    const char* curlShot_ = "peel";
    bool wonShown_ = false;
    double wonAt_ = 0;
    bool pictureSaved_ = false;
    bool finale_ = false;  // every level asked for is won: the visit of My pages
    bool pagesTurned_ = false;
    bool listPulled_ = false;
    int lastLevelNumber_ = 0;
    double levelSince_ = 0;
};

}  // namespace game
