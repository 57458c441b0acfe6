#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/UiRect.h"
#include "engine/data/Fields.h"
#include "engine/input/Finger.h"
#include "engine/scene2d/SpriteRenderer.h"
#include "game/audio/GestureSound.h"

namespace game {

// The tape's share of the session: the interface block every tape obeys.
struct TapeSession {
    // Raised while a finger that went down over the interface holds every tape back; the
    // interface reads it as UIManager::TouchUI().
    bool touchUI = false;
    // When the touch that raised it went down (unscaled seconds); -1: not yet known.
    double blockStart = -1;
};

// A roll of tape and the strip pulled from it. The roll drops onto the page; a press and
// drag stretches the strip from the press point to the finger, turning to follow it, with
// a sound that follows the stretch. A lift ends the stroke and brings the tray back; a new
// press lays the same strip again until it is fixed (DoneTape). Reads the raw touches (the
// mouse where there are none) rather than gestures.
// Prefab fields: tapeRoll, moveDistance, timePass, lengthRatio.
class Tape : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spr;  // the strip, tiled or sliced, pivot at its start
    engine::Ref<engine::SpriteRenderer> tapeRoll;
    engine::Vec3 originPos;
    float moveDistance = 30;
    engine::Vec3 virtualKeyPosition;
    engine::Vec3 startPosition;
    engine::Vec3 endPosition;
    bool isDrawing = false;
    bool isDone = false;
    bool isLock = false;
    float timeCheck = 0;
    float timePass = 0.3f;
    float lengthRatio = 1.25f;

    static void Describe(engine::Fields<Tape>& f) {
        f("tapeRoll", &Tape::tapeRoll)("moveDistance", &Tape::moveDistance)(
            "timePass", &Tape::timePass)("lengthRatio", &Tape::lengthRatio);
    }

    // Starts a strip at the pointer.
    void CreateTape();
    // Stretches the strip to the pointer.
    void UpdateTape();
    // The stroke is over: silence, and the tray comes back.
    void EndTape();
    // The strip is fixed and ignores input from now on.
    void DoneTape();
    void NewOriginPos();
    // Drops the roll onto its origin; gives the fall's length in seconds.
    float DisplayToolFall(bool skip);
    // A copy taken again from the pool starts as a fresh roll.
    void ResetForSpawn();
    const GestureSound& sound() const { return sound_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnFingerDown(const engine::Finger& finger);
    // Clears the interface flag once it has stood for `timePass`; true while it stands.
    bool InterfaceBlocked();
    void ReadPointer();
    engine::Vec3 PointerWorld() const;
    // Whether a press at `world` lands on the roll or on the strip being laid.
    bool Grabs(engine::Vec3 world) const;
    // The page (or cover) the strip lies on, in world space; none off a page.
    std::optional<engine::UiRect> Page() const;
    // Half the strip's width across, in world units.
    float HalfWidth() const;
    void Press();
    void Lift();

    // The strip as it was before the press, for a click that lays nothing.
    struct Laid {
        engine::Vec3 position, angles;
        engine::Vec2 size;
        bool stripShown = false, rollShown = false;
    };
    Laid before_;
    engine::Vec2 pressedAt_;

    GestureSound sound_{"Tape"};
    engine::Connection fingerDown_;
};

}  // namespace game
