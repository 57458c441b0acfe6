#pragma once
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/autoplay/FingerScript.h"

namespace engine {
class Button;
class GameObject;
class Input;
}  // namespace engine

namespace game {

// The built-in player's tour of the menus: from the home screen it opens every screen and
// popup (settings, language, rating, no internet, the level list scrolled to its end, a
// full-screen ad and a rewarded countdown) in each language in turn, and on each checks
// that a tap at every button's middle reaches that button (the event system's own hit
// test decides) and that no label runs out of its box or breaks inside a word. It stops
// at the first fault, naming the screen, the language and the button or label.
class Tour {
public:
    struct Settings {
        std::vector<std::string> languages;  // empty: every language with a table
        bool pictures = false;               // asks for a picture of every screen checked
    };
    enum class Outcome { Touring, Passed, Failed };

    explicit Tour(Settings settings);

    // Plans and feeds this frame's input; call before each frame is stepped.
    void BeforeFrame(engine::Input& input);
    Outcome outcome() const { return outcome_; }
    const std::string& failure() const { return failure_; }
    int screensChecked() const { return checked_; }
    // The name of a picture to take in this frame ("German_settings"), or empty.
    std::string TakeShotRequest() { return std::exchange(shot_, {}); }
    // Called with each line worth printing.
    std::function<void(const std::string&)> report;

private:
    // One thing to do: called each frame until it gives true; `what` names it when it
    // takes too long.
    struct Move {
        std::string what;
        std::function<bool()> done;
        double patience = 10;  // seconds of real time
    };
    void PlanLanguage(const std::string& language);
    void Then(std::string what, std::function<bool()> done, double patience = 10);
    void Settle(double seconds = 0.6);
    void TapButton(std::string name, std::string parent, std::string screen);
    // Checks the screen or popup called `root` on the interface canvas.
    void Check(std::string screen, std::string root);
    void Check(std::string screen, std::function<engine::GameObject*()> find);
    void CheckAd(std::string screen, bool rewarded);
    // Faults of the screen under `root`: an empty string when all is well.
    std::string Inspect(const engine::GameObject& root) const;
    bool Tap(const engine::Button* button);
    void Fail(const std::string& why);

    Settings settings_;
    FingerScript fingers_;
    std::deque<Move> moves_;
    double moveSince_ = -1;
    std::string language_;
    bool languagesKnown_ = false;
    Outcome outcome_ = Outcome::Touring;
    std::string failure_;
    std::string shot_;
    int checked_ = 0;
};

}  // namespace game
