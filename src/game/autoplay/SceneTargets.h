#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class CurlBook;
class Level;
class SelectItem;
class UIIngame;
class UIMyPages;

// A finger stroke across the screen, in viewport pixels.
struct Stroke {
    engine::Vec2 from, to;
    std::string what;  // the name of what it acts on
};

// What a player can see and reach on screen, read from the scene: only what a tap at that
// very point would reach counts (the event system's own hit test decides).
namespace SceneTargets {

// The corners of an interface rectangle on screen: bottom-left, top-left, top-right,
// bottom-right as the player sees them.
std::array<engine::Vec2, 4> ScreenCorners(const engine::RectTransform& rt);
// The middle of `button` on screen, when it is shown, interactable and a tap there
// reaches it.
std::optional<engine::Vec2> TapPoint(const engine::Button& button);
// Every reachable button whose object is called `name`, in scene order.
std::vector<engine::Button*> ReachableButtons(std::string_view name);
// The first reachable button called `name` whose parent object is called `parent`
// (empty: any parent).
engine::Button* ReachableButton(std::string_view name, std::string_view parent = {});
// The reachable cells of the HUD's tray.
std::vector<SelectItem*> TrayCells(const UIIngame& hud);
// A sheet that can be turned now (a sticker to peel, the next strip to tear): the stroke
// from its lower right corner to past its lower left one.
std::optional<Stroke> CurlStroke();
// My pages while it is up and its journal can turn to an older page: the stroke that
// turns it, as CurlStroke's.
std::optional<Stroke> JournalStroke();
// Whether a sheet to peel or tear is on screen, turnable or not.
bool SheetShown();
// The cutting guide shown on the page, as strokes along the sides of its box, each
// reaching past the picture so it cuts right through.
std::vector<Stroke> GuideStrokes();
// The roll of tape waiting for its strip: a stroke from the roll across the page by
// `reach` (viewport pixels), turned back or shortened so the strip stays on the paper.
std::optional<Stroke> TapeStroke(engine::Vec2 reach);
// The stamp tool of a seal step: a stroke that carries it onto the page, `offset` pixels
// from the page's middle, where the lift stamps it.
std::optional<Stroke> SealStroke(engine::Vec2 offset);
// The point at `fraction` of the screen's width and height, when a tap there reaches no
// button.
std::optional<engine::Vec2> AwayFromButtons(engine::Vec2 fraction);
// A rewarded video on screen: whether its reward is earned yet (read from the pills
// "Countdown" and "Earned" of the ad), or none when no rewarded video shows.
std::optional<bool> RewardedAdEarned();
// How many cuts have parted the sheet of the slice step being played, or none when no
// sheet waits for cuts.
std::optional<int> CutsOnSheet();
// The page being played, the HUD and My pages (while shown), or none.
Level* CurrentLevel();
UIIngame* Hud();
UIMyPages* MyPages();

}  // namespace SceneTargets

}  // namespace game
