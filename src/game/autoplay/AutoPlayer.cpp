/*
 * Plays the game by itself through simulated touches and checks what comes of them. BeforeFrame
 * runs the show: it feeds a touch in progress to the input, otherwise it watches for progress, may
 * slip in a random prank and asks Act for the next move. Act looks at the screen afresh each time
 * and takes the first thing that applies, from a running video through popups, the win and menus
 * to the level's current step. Moves are queued in fingers_ and spread over later frames, while
 * the plan for a step lives in members that are forgotten when the step changes. Once the outcome
 * leaves Playing, nothing more is done.
 */
#include "game/autoplay/AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "game/autoplay/PageCheck.h"
#include "game/autoplay/SceneTargets.h"
#include "game/data/DataManager.h"
#include "game/gameplay/items/Item.h"
#include "game/gameplay/level/Level.h"
#include "game/gameplay/steps/ItemInfo.h"
#include "game/journal/UIMyPages.h"
#include "game/ui/SelectItem.h"
#include "game/ui/UIIngame.h"

namespace game {
namespace {

// Real seconds left after every touch for what it started to show itself.
constexpr double kSettleSeconds = 0.3;
// Length of a drag in frames, shared by curls, tape, seals, turned pages and the pull on the level
// list.
constexpr int kCurlFrames = 30;
constexpr int kCutFrames = 14;
constexpr double kUndoChance = 0.2;
constexpr double kLockedChance = 0.3;
constexpr double kCloseEarlyChance = 0.3;
// Chaos: the mean real seconds between two pranks, and how they are shared out.
constexpr double kChaosMeanGap = 2.5;
enum class Prank { Undo, Next, Escape, TapAside };
// Weights in the order of Prank, which must match because the drawn index is cast to it. They add
// up to 10, so Undo, Next and TapAside come up 30% of the time each and Escape 10%.
constexpr std::array<double, 4> kPrankWeights = {3, 3, 1, 3};
constexpr int kAsideTries = 8;

std::string_view KindName(const Level& level) {
    if (!level.currentStep) return "none";
    std::string_view name = engine::EnumName(level.currentStep->stepType);
    return name.empty() ? "?" : name;
}

bool Locked(const SelectItem& cell) {
    return cell.rewardVideo && cell.rewardVideo->activeInHierarchy();
}

// Whether the save marks `choice` as free in the record of a step of `level` that offers
// it (one step object may serve several places of the level).
bool SavedAsFree(const Level& level, const ItemInfo& choice) {
    auto stage = DataManager::Instance()->CurrentStage();
    if (!stage || !stage->saveStep) return false;
    for (std::size_t i = 0; i < level.stepDatas.size(); ++i) {
        DoingStep* step = level.stepDatas[i].Get();
        // The step is matched by the identity of the choice object, but the saved record by name,
        // since the save holds copies and not the objects themselves.
        if (!step || std::ranges::none_of(step->Infos(),
                                          [&](const auto& info) { return info.get() == &choice; }))
            continue;
        for (const StageStepData& record : *stage->saveStep)
            if (record.index == static_cast<std::int32_t>(i) && record.itemInfos)
                for (const ItemInfoSave& saved : *record.itemInfos)
                    if (saved.name == choice.name && saved.isFree) return true;
    }
    return false;
}

}  // namespace

AutoPlayer::AutoPlayer(Settings settings) : settings_(settings), random_(settings.seed) {}

void AutoPlayer::Say(const std::string& line) {
    if (report) report(line);
}

// True only the first time a name is asked for with pictures on. Callers use that as a sign to
// hold still for a frame so that the picture catches the screen before the next touch; with
// pictures off they go straight on.
bool AutoPlayer::Shot(const std::string& name) {
    if (!settings_.pictures ||
        std::find(shotsTaken_.begin(), shotsTaken_.end(), name) != shotsTaken_.end())
        return false;
    shotsTaken_.emplace_back(name);
    shots_.push_back(name);
    return true;
}

void AutoPlayer::BeforeFrame(engine::Input& input) {
    if (outcome_ != Outcome::Playing) return;
    double now = engine::Time::unscaledTime();
    // A touch must run to its end before anything else is decided, so progress isn't checked and
    // no prank starts in the middle of a drag.
    if (!fingers_.idle()) {
        fingers_.FeedFrame(input);
        // Taken once, when the stroke has come down to the count noted at its start, so the
        // picture shows a sheet half way through its curl. Zero means that no picture is due.
        if (peelShotAt_ && fingers_.remaining() == peelShotAt_) {
            Shot(curlShot_);
            peelShotAt_ = 0;
        }
        // Moved on with every frame of the touch, so the pause counts from its last frame.
        settleUntil_ = now + kSettleSeconds;
        return;
    }
    WatchProgress(SceneTargets::CurrentLevel());
    if (outcome_ != Outcome::Playing) return;
    if (settings_.chaos && now >= chaosAt_) {
        bool first = chaosAt_ == 0;  // the first moment is only drawn
        // The gap is drawn with rate 1 / 2.5 = 0.4 per second, which gives the mean of 2.5
        // seconds. The next moment is fixed before the prank is tried, so a prank that turns out
        // impossible is not tried again at once.
        chaosAt_ = now + std::exponential_distribution<double>(1 / kChaosMeanGap)(random_);
        if (!first && Mischief()) {
            fingers_.FeedFrame(input);
            return;
        }
    }
    // Pranks are handled above this line, so they can fall into the settling time; planned moves
    // can't.
    if (now < settleUntil_) return;
    if (Act()) fingers_.FeedFrame(input);
}

// Progress means that the level or its step index changed. Each change restarts the stuck clock
// and drops the step plan; if nothing changes for stuckSeconds of game time, the run ends as
// Stuck. Waiting in menus counts too, with no level standing for index -1.
void AutoPlayer::WatchProgress(const Level* level) {
    double now = engine::Time::time();
    int index = level ? level->currentStepIndex : -1;
    if (level != level_ || index != stepIndex_) {
        if (level != level_) {
            levelSince_ = now;
            wonShown_ = false;
            DataManager* data = DataManager::Instance();
            auto stage = data->CurrentStage();
            // Compared by level number, not by object, because Escape leads home and back to a new
            // object of the same level. After an Escape in level 5 the flag thus stays set until
            // another number comes up, and the level can be finished.
            if (stage && stage->level != lastLevelNumber_) escapedThisLevel_ = false;
            if (stage) lastLevelNumber_ = stage->level;
            // Unset: every level from here to the end of the catalogue as it stands.
            if (level && stage && settings_.levels == 0)
                settings_.levels = std::max<int>(
                    1, static_cast<int>(data->stagesAsset.list.size()) - stage->index);
        }
        level_ = level;
        stepIndex_ = index;
        stepSince_ = now;
        ForgetStepPlan();
        // Refused cells are forgotten only here and not in ForgetStepPlan, so undoing within a
        // step doesn't bring a locked choice up again.
        refused_.clear();
        undone_ = false;
        return;
    }
    if (now - stepSince_ < settings_.stuckSeconds) return;
    outcome_ = Outcome::Stuck;
    failure_ = level ? fmt::format("stuck in level {} at step {} ({}) for {:.0f} s: looked for {}",
                                   lastLevelNumber_, index + 1, KindName(*level),
                                   settings_.stuckSeconds, lookingFor_)
                     : fmt::format("stuck with no level on screen for {:.0f} s: looked for {}",
                                   settings_.stuckSeconds, lookingFor_);
    Say(failure_);
}

// Also called after an undo prank, when the step index may stay the same although the picks
// counted so far no longer hold.
void AutoPlayer::ForgetStepPlan() {
    picks_ = 0;
    wantedPicks_ = 0;
    cuts_ = 0;
    cutsCounted_ = 0;
    cutConfirmed_ = false;
    cutPlan_.clear();
    awaitTray_ = trayGone_ = gestureDue_ = false;
}

void AutoPlayer::Fail(std::string why) {
    outcome_ = Outcome::Failed;
    failure_ = fmt::format("level {}: {}", lastLevelNumber_, why);
    Say(failure_);
}

// The order matters: whatever lies on top of the page is dealt with before the page itself. True
// means that this frame is used up, usually by a queued touch, but SavePicture also returns it
// while merely waiting. False leaves the decision to the next frame.
bool AutoPlayer::Act() {
    if (auto earned = SceneTargets::RewardedAdEarned()) return SitThroughAd(*earned);
    // The video has gone: its report came with it, so its choice is looked at first.
    if (unlock_.watching) return CheckUnlock();
    if (WaitingForVideo()) return false;
    // Comes after the video checks, so the Close button of a running video is left to
    // SitThroughAd, which decides when to press it.
    if (ClosePopup()) return true;
    if (finale_) return VisitMyPages();
    if (TakeWin() || LeaveMenus()) return true;
    Level* level = SceneTargets::CurrentLevel();
    UIIngame* hud = SceneTargets::Hud();
    if (level && hud) return PlayStep(*level, *hud);
    lookingFor_ = "the home screen's play button or the level page";
    return false;
}

bool AutoPlayer::Tap(const engine::Button* button) {
    // A missing button is an ordinary answer, which lets callers pass the result of a search
    // straight in and read false as "not there".
    if (!button) return false;
    auto point = SceneTargets::TapPoint(*button);
    if (!point) return false;
    fingers_.Click(*point);
    engine::Log::InfoF("[AutoPlay] tap {}", button->gameObject().name());
    return true;
}

// A video asked for takes a moment to come up; a tap meanwhile would land on it (and a
// page ad's picture opens another level).
bool AutoPlayer::WaitingForVideo() {
    constexpr double kVideoWaitSeconds = 4;
    // Waits only between the request and the first sight of the video. After 4 real seconds
    // without one, the player goes back to its other moves.
    if (unlock_.watching || unlock_.choice.expired()) return false;
    lookingFor_ = "the rewarded video asked for";
    return engine::Time::unscaledTime() - unlock_.askedAt < kVideoWaitSeconds;
}

bool AutoPlayer::SitThroughAd(bool earned) {
    lookingFor_ = "the close button of the rewarded video";
    // The first frame of a video decides once whether it will be closed early. Drawing again on
    // each frame would make an early close almost certain.
    if (!unlock_.watching) {
        unlock_.watching = true;
        unlock_.closeEarly = Chance(kCloseEarlyChance);
    }
    // What the video showed last counts, however it goes (Escape closes it too).
    unlock_.earned = earned;
    if (!earned && !unlock_.closeEarly) return false;
    return Tap(SceneTargets::ReachableButton("Close", "HouseAd"));
}

// Runs once, in the first decision after the video has gone. A video closed before its reward must
// leave the choice locked; one watched to the reward must unlock it and, unless the level is
// already won, the unlock must be in the save.
bool AutoPlayer::CheckUnlock() {
    unlock_.watching = false;
    std::shared_ptr<ItemInfo> choice = unlock_.choice.lock();
    // The pending choice is cleared on every path, so WaitingForVideo doesn't hold up the moves
    // that follow.
    unlock_.choice.reset();
    if (!choice) return false;  // its level has gone meanwhile
    if (!unlock_.earned) {
        if (choice->isFree)
            Fail(fmt::format("a rewarded video closed early unlocked '{}'", choice->name));
        else
            engine::Log::InfoF("[AutoPlay] closed the video early: {} stays locked", choice->name);
        return false;
    }
    if (!choice->isFree) {
        Fail(fmt::format("a rewarded video watched to its end left '{}' locked", choice->name));
        return false;
    }
    // A won level forgets its step records, and the unlocks with them; a page left for the
    // home screen cannot be asked which of its steps offered the choice.
    const Level* level = SceneTargets::CurrentLevel();
    // The step index runs one past the end on a won level: with 5 steps they are 0 to 4, and 5
    // means won.
    bool won = level && level->currentStepIndex >= static_cast<int>(level->stepDatas.size());
    if (level && !won && !SavedAsFree(*level, *choice)) {
        Fail(fmt::format("'{}', unlocked by a rewarded video, is not saved as free", choice->name));
        return false;
    }
    ++unlocksWon_;
    engine::Log::InfoF("[AutoPlay] unlocked {}", choice->name);
    // The unlocked choice is applied as if it had been tapped.
    if (level == level_ && level->currentStep &&
        std::ranges::any_of(level->currentStep->Infos(),
                            [&](const auto& info) { return info == choice; }))
        Picked();
    return false;
}

// Tries Close before Retry, so a popup that offers both is closed.
bool AutoPlayer::ClosePopup() {
    for (const char* name : {"Close", "Retry"})
        if (Tap(SceneTargets::ReachableButton(name))) return true;
    return false;
}

bool AutoPlayer::LeaveMenus() {
    if (engine::Button* play = SceneTargets::ReachableButton("Play", "Stage")) {
        Shot("home");
        return Tap(play);
    }
    return Tap(SceneTargets::ReachableButton("Back", "Header"));
}

// The HUD's Next button is the sign of a win. The first sight of it counts the win and checks the
// page; later calls for the same level only see to the picture and then move on.
bool AutoPlayer::TakeWin() {
    engine::Button* next = SceneTargets::ReachableButton("Next", "HUD");
    if (!next) return false;
    if (!wonShown_) {
        Shot("win");
        wonShown_ = true;
        wonAt_ = engine::Time::time();
        pictureSaved_ = false;
        ++levelsWon_;
        Say(fmt::format("level {} won in {:.1f} s of game time", lastLevelNumber_,
                        engine::Time::time() - levelSince_));
        CheckFinishedPage();
        // A wrong page has already ended the run as Failed, so no further button is pressed.
        if (outcome_ != Outcome::Playing) return false;
    }
    // Holds Next back until the picture has been asked for or given up, as Next would leave the
    // finished page.
    if (SavePicture()) return true;
    if (levelsWon_ >= settings_.levels) {
        // From now on Act goes to VisitMyPages directly and starts no further level.
        finale_ = true;
        return VisitMyPages();
    }
    return Tap(next);
}

void AutoPlayer::CheckFinishedPage() {
    Level* level = SceneTargets::CurrentLevel();
    UIIngame* hud = SceneTargets::Hud();
    if (!level || !hud) return Fail("the won page is not on screen");
    std::vector<std::string> problems = FinishedPageProblems(*level, hud);
    if (problems.empty()) return;
    std::string all;
    // All problems are joined with semicolons into one message, so a single run shows everything
    // that is wrong with the page.
    for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
    Fail("the won page is wrong: " + all);
}

// True while there is still something to do: the tap itself, or the wait for its button for up to
// 3 seconds of game time after the win. A button that never shows brings a warning but does not
// fail the run.
bool AutoPlayer::SavePicture() {
    constexpr double kWaitSeconds = 3;  // the button shows once the finished page is kept
    if (pictureSaved_) return false;
    if (Tap(SceneTargets::ReachableButton("SavePicture", "SavePictureSpot"))) {
        pictureSaved_ = true;
        return true;
    }
    if (engine::Time::time() - wonAt_ < kWaitSeconds) return true;
    engine::Log::Warning("[AutoPlay] no Save picture button on the win popup");
    pictureSaved_ = true;
    return false;
}

// The closing tour, found anew from the current screen on each call: home, My pages, every page
// turned, back home, then the level list. pagesTurned_ separates the way there from the way on,
// and a picture of the list comes just before the run ends as Won.
bool AutoPlayer::VisitMyPages() {
    lookingFor_ = "the way to My pages and its pages, then the level list";
    if (UIMyPages* pages = SceneTargets::MyPages()) {
        Shot("my_pages");
        if (!pagesTurned_) {
            if (auto stroke = SceneTargets::JournalStroke()) {
                fingers_.Drag(stroke->from, stroke->to, kCurlFrames);
                engine::Log::InfoF("[AutoPlay] turn the page of My pages");
                // Half of the frames just queued, which BeforeFrame compares with what is left of
                // the stroke.
                peelShotAt_ = fingers_.remaining() / 2;
                curlShot_ = "my_pages_turn";
                return true;
            }
            // No stroke can also mean that a page is still turning, so the book must be idle
            // before the pages count as done.
            const JournalBook* book = pages->book.Get();
            // Every page turned but the oldest, which stays: nothing lies under it.
            if (book && book->phase() != engine::PageCurlBook::Phase::Idle) return false;
            pagesTurned_ = true;
            Say(fmt::format("My pages: {} page(s) turned through", book ? book->SheetCount() : 0));
        }
        return Tap(SceneTargets::ReachableButton("Back", "Header"));
    }
    // The level list is the one screen with settings in its header. It opens at the
    // current level: a pull down brings the finished ones above it into view.
    if (pagesTurned_ && SceneTargets::ReachableButton("Setting", "Header")) {
        if (!listPulled_) {
            const engine::Vec2 size = engine::InputSystem::Current().raw.viewportSize();
            // Pulls down the middle of the screen from 30% to 90% of its height: on a viewport
            // 1000 high, from 300 to 900.
            fingers_.Drag({size.x / 2, size.y * 0.3f}, {size.x / 2, size.y * 0.9f}, kCurlFrames);
            listPulled_ = true;
            return true;
        }
        // Shot returns true the first time, which leaves a frame for the picture; the next call
        // gets false and ends the run. Without pictures the run ends at once.
        if (!Shot("levels")) outcome_ = Outcome::Won;  // the picture first, then the end
        return true;
    }
    // The same home screen is passed twice: first it leads to My pages, and to the level list once
    // the pages are turned.
    if (Tap(SceneTargets::ReachableButton(pagesTurned_ ? "ListLevel" : "MyPages", "Stage")))
        return true;
    return Tap(SceneTargets::ReachableButton("Home", "TopBar"));
}

bool AutoPlayer::PlayStep(Level& level, UIIngame& hud) {
    lookingFor_ =
        "a tray cell, the next-step button, a sheet to peel or tear, the cut panel, the tape "
        "roll or the seal tool";
    // An open cut panel takes over the step, so the tray and the next-step button are left alone
    // until it closes.
    if (engine::Button* confirm = SceneTargets::ReachableButton("Confirm", "Slice"))
        return Cut(*confirm);
    // The panel is gone, so the plan and the confirmation are cleared and the next sheet starts
    // with a fresh plan.
    cutPlan_.clear();
    cutConfirmed_ = false;
    if (auto stroke = SceneTargets::CurlStroke()) {
        fingers_.Drag(stroke->from, stroke->to, kCurlFrames);
        engine::Log::InfoF("[AutoPlay] curl {} from {},{} to {},{}", stroke->what, stroke->from.x,
                           stroke->from.y, stroke->to.x, stroke->to.y);
        peelShotAt_ = fingers_.remaining() / 2;
        curlShot_ =
            level.currentStep && level.currentStep->stepType == StepType::PEEL ? "peel" : "tear";
        return true;
    }
    if (gestureDue_) {
        // Offsets vary where tape and seals land. The braces in the calls below make x drawn
        // before y, so a seed gives the same order of draws on any compiler.
        auto pixels = [&](float from, float to) {
            return std::uniform_real_distribution<float>(from, to)(random_);
        };
        auto stroke = level.currentStep && level.currentStep->stepType == StepType::SEALS
                          ? SceneTargets::SealStroke({pixels(-90, 90), pixels(-120, 120)})
                          : SceneTargets::TapeStroke({pixels(-200, 200), pixels(-160, 160)});
        if (stroke) {
            // Cleared only once a stroke was found; until then the gesture stays due and is looked
            // for again on the next pass.
            gestureDue_ = false;
            fingers_.Drag(stroke->from, stroke->to, kCurlFrames);
            engine::Log::InfoF("[AutoPlay] drag {}", stroke->what);
            return true;
        }
    }
    std::vector<SelectItem*> cells = SceneTargets::TrayCells(hud);
    // A choice in a gesture step takes the tray away until its gesture is done.
    if (awaitTray_) {
        // The tray has to be seen empty and then filled again. Straight after a pick it may still
        // show its old cells, which would pass for the new choice: with 4, 0, then 4 cells seen,
        // only the last sight lets the step go on.
        if (cells.empty()) trayGone_ = true;
        if (!trayGone_ || cells.empty()) return false;
        awaitTray_ = trayGone_ = false;
    }
    bool multiple =
        level.currentStep && level.currentStep->stepInsertType == StepInsertType::MULTIPLE;
    if (!cells.empty() && wantedPicks_ == 0) {
        // Drawn once per step. A step for several choices takes 1 to 3 picks, but no more than
        // there are cells: with 2 cells it is 1 or 2. Other steps take one.
        int most = multiple ? std::min<int>(3, static_cast<int>(cells.size())) : 1;
        wantedPicks_ = std::uniform_int_distribution<int>(1, most)(random_);
    }
    bool selectStep = level.currentStep && level.currentStep->stepType == StepType::SELECT;
    if (multiple && selectStep && picks_ > 0 && !undone_ && Chance(kUndoChance)) {
        // Set before the tap, so a step gets at most one such undo even if the button can't be
        // reached. Lowering picks_ then lets the player choose again.
        undone_ = true;
        if (Tap(SceneTargets::ReachableButton("UndoStep", "HUD"))) {
            --picks_;
            return true;
        }
    }
    if (!cells.empty() && picks_ < wantedPicks_ && PickCell(hud)) return true;
    // Like a player, it waits for the step's entrance and makes its choice before moving on.
    if (level.state() != States::IDLE || picks_ < std::max(1, wantedPicks_)) return false;
    engine::Button* next = SceneTargets::ReachableButton("NextStep", "HUD");
    // The finished page, in the frame before its last step closes, once nothing on it is
    // still falling into place or fading.
    if (next && settings_.pictures &&
        level.currentStepIndex + 1 == static_cast<int>(level.stepDatas.size())) {
        const auto& tweens = engine::Engine::Current().tweens();
        std::vector<Item*> items;
        std::vector<engine::SpriteRenderer*> sprites;
        level.gameObject().GetComponentsInChildren(items);
        level.gameObject().GetComponentsInChildren(sprites);
        // Any running tween on an item's transform or on a sprite holds back both the picture and
        // the next-step tap, so the page is caught at rest.
        if (std::ranges::any_of(items,
                                [&](Item* i) { return tweens.IsTweening(i->transform()); }) ||
            std::ranges::any_of(sprites, [&](auto* s) { return tweens.IsTweening(*s); }))
            return false;
        if (Shot(fmt::format("page_{}", lastLevelNumber_))) return false;
    }
    return Tap(next);
}

// Works through the guide over many calls: plan the strokes, draw one per call, then confirm. Each
// call first reads how far the sheet is parted, so the effect of a stroke is counted on the call
// after it, the last one included.
bool AutoPlayer::Cut(engine::Button& confirm) {
    // Confirm is pressed once; after that nothing is done until the panel goes and PlayStep clears
    // the flag.
    if (cutConfirmed_) return false;
    std::optional<int> parted = SceneTargets::CutsOnSheet();
    if (cutPlan_.empty()) {
        // The guide shows a moment after the sheet: no cut is planned before it.
        lookingFor_ = "the cutting guide";
        std::vector<Stroke> plan = SceneTargets::GuideStrokes();
        if (plan.empty() || !parted) return false;
        // The plan isn't stored yet, so the next call works it out again and starts cutting then.
        if (Shot("cut")) return false;  // the picture first, then the cuts
        cutPlan_ = std::move(plan);
        cuts_ = 0;
        // Counting starts from what is parted already, so cutsMade_ grows only by new cuts: from 0
        // to 1 after a stroke adds one.
        cutsCounted_ = *parted;
    }
    if (parted && *parted > cutsCounted_) {
        cutsMade_ += *parted - cutsCounted_;
        cutsCounted_ = *parted;
    }
    if (cuts_ < static_cast<int>(cutPlan_.size())) {
        const Stroke& s = cutPlan_[static_cast<std::size_t>(cuts_++)];
        fingers_.Drag(s.from, s.to, kCutFrames);
        return true;
    }
    // All strokes are drawn. Confirming a sheet that never parted would prove nothing, so it ends
    // the run as a failure.
    if (cutsCounted_ == 0) {
        Fail("no cut along the guide parted the sheet");
        return false;
    }
    cutConfirmed_ = true;
    return Tap(&confirm);
}

// Draws one prank by weight and tries it. False means that it isn't possible on the current
// screen, and BeforeFrame then goes on with its normal move.
bool AutoPlayer::Mischief() {
    std::discrete_distribution<int> pick(kPrankWeights.begin(), kPrankWeights.end());
    switch (static_cast<Prank>(pick(random_))) {
        case Prank::Undo:
            if (!Tap(SceneTargets::ReachableButton("UndoStep", "HUD"))) return false;
            // The undo may have taken back a choice, so picks and cuts are planned again from the
            // start.
            ForgetStepPlan();
            return true;
        case Prank::Next:
            // Pressed without regard to picks made or the level's state, unlike the careful tap at
            // the end of PlayStep.
            return Tap(SceneTargets::ReachableButton("NextStep", "HUD"));
        case Prank::Escape: {
            // Once a level, before its page is finished: it leaves the page for the home
            // screen, and the level starts again from there.
            const Level* level = SceneTargets::CurrentLevel();
            if (escapedThisLevel_ || !level ||
                level->currentStepIndex >= static_cast<int>(level->stepDatas.size()))
                return false;
            escapedThisLevel_ = true;
            fingers_.Key("Escape");
            engine::Log::Info("[AutoPlay] press Escape");
            return true;
        }
        case Prank::TapAside:
            // Random points are tried until one lies away from the buttons; after 8 misses, as on
            // a crowded screen, the prank is dropped.
            for (int i = 0; i < kAsideTries; ++i) {
                std::uniform_real_distribution<float> along(0, 1);
                float x = along(random_), y = along(random_);
                if (auto point = SceneTargets::AwayFromButtons({x, y})) {
                    fingers_.Click(*point);
                    engine::Log::InfoF("[AutoPlay] tap aside at {},{}", point->x, point->y);
                    return true;
                }
            }
            return false;
    }
    return false;
}

// Counts a choice as made, whether by tapping a free cell or by unlocking one through a video.
// Outside SELECT steps the tray is then expected to leave and return, and TAPE and SEALS steps
// also owe a drag, which PlayStep makes.
void AutoPlayer::Picked() {
    ++picks_;
    StepType kind =
        level_ && level_->currentStep ? level_->currentStep->stepType : StepType::SELECT;
    awaitTray_ = kind != StepType::SELECT;
    gestureDue_ = kind == StepType::TAPE || kind == StepType::SEALS;
}

bool AutoPlayer::PickCell(UIIngame& hud) {
    std::vector<SelectItem*> cells = SceneTargets::TrayCells(hud);
    // Locked cells already tried in this step are left out, so a video closed early isn't asked
    // for over and over.
    std::erase_if(cells, [&](SelectItem* c) {
        return std::find(refused_.begin(), refused_.end(), c) != refused_.end();
    });
    if (cells.empty()) return false;
    std::vector<SelectItem*> open, locked;
    for (SelectItem* c : cells) (Locked(*c) ? locked : open).push_back(c);
    // Locked cells are used if nothing else is left, or with a chance of 30% when both kinds are
    // there. The chosen pool is never empty, since cells isn't, which the index range below relies
    // on.
    auto& pool = locked.empty() || (!open.empty() && !Chance(kLockedChance)) ? open : locked;
    SelectItem* cell =
        pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random_)];
    // A locked choice asks for a video first; it counts once the video unlocked it.
    if (Locked(*cell)) {
        refused_.push_back(cell);
        unlock_.choice = cell->info;
        // Starts the wait in WaitingForVideo. The pick itself is counted later by CheckUnlock, and
        // only if the video unlocked the choice.
        unlock_.askedAt = engine::Time::unscaledTime();
    } else {
        Picked();
    }
    return Tap(cell->button.Get());
}

}  // namespace game
