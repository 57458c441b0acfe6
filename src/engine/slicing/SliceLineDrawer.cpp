/*
 * Follows one finger from touch to lift, draws a straight line behind it and cuts the scene's
 * sliceable objects along that line. Update drives it all: with no stroke it looks for a finger to
 * follow, otherwise it redraws, drops or finishes the stroke. Both ends are kept in world units,
 * so the line and the cut use the same points.
 */
#include "engine/slicing/SliceLineDrawer.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/scene2d/Camera.h"
#include "engine/scene2d/LineRenderer.h"
#include "engine/slicing/Sliceable.h"

namespace engine {
namespace {

constexpr const char* kLineName = "CutLine";

// Without a main camera it returns false and leaves `world` untouched.
bool ToWorld(Vec2 screen, Vec2& world) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    return true;
}

template <class T>
std::vector<T*> AllInScene(bool includeInactive) {
    std::vector<T*> out;
    for (auto& root : Engine::Current().scene().Roots())
        root->GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

}  // namespace

int SliceLineDrawer::CutAll(Vec2 from, Vec2 to) {
    // Held as Refs because a cut may destroy objects still waiting in the list; those are then
    // skipped.
    std::vector<Ref<Sliceable>> targets;
    for (Sliceable* s : AllInScene<Sliceable>(false))
        if (s->enabled()) targets.emplace_back(s);
    int cut = 0;
    for (auto& s : targets)  // pieces made by these cuts are not in the list
        if (s && s->Slice(from, to)) ++cut;
    return cut;
}

void SliceLineDrawer::SetDrawing(bool on) {
    // Inactive objects are included so that drawers there are switched as well.
    for (SliceLineDrawer* d : AllInScene<SliceLineDrawer>(true)) d->enabled(on);
}

// Creates the line's object on first need, or finds an existing child by name. It does so again if
// the renderer has since been destroyed.
LineRenderer* SliceLineDrawer::Line() {
    if (!line_) {
        Transform* found = transform().Find(kLineName);
        if (!found) {
            GameObject& g = GameObject::Create(kLineName);
            g.transform().SetParent(&transform(), false);
            g.AddComponent<LineRenderer>();
            found = &g.transform();
        }
        line_.Reset(found->gameObject().GetComponent<LineRenderer>());
    }
    return line_.Get();
}

void SliceLineDrawer::ShowLine(Vec2 from, Vec2 to) {
    LineRenderer* line = Line();
    if (!line) return;
    // The renderer gets points in its own space: with its object at (2, 0), unturned and unscaled,
    // world (3, 1) becomes (1, 1).
    const Affine2D toLocal = line->transform().WorldMatrix().Inverse();
    line->width = lineWidth;
    line->color = color;
    line->sortingLayerName = sortingLayerName;
    line->sortingOrder = sortingOrder;
    line->SetPositions({toLocal.Apply(from), toLocal.Apply(to)});
}

void SliceLineDrawer::ClearLine() {
    // Uses line_ directly, since going through Line() would create an object just to clear it.
    if (LineRenderer* line = line_.Get()) line->SetPositions({});
}

void SliceLineDrawer::OnDisable() {
    stroking_ = false;
    ClearLine();
}

void SliceLineDrawer::Update() {
    const Fingers& fingers = InputSystem::Current().fingers;
    if (!stroking_) {
        for (const Finger& f : fingers.all()) {
            // ToWorld comes last so that start_ is written only for a finger that passed the other
            // tests.
            if (!f.down || f.simulated || f.startedOverGui || !ToWorld(f.screenPosition, start_))
                continue;
            stroking_ = true;
            finger_ = f.index;
            break;
        }
        if (!stroking_) return;
    }
    const Finger* f = fingers.Find(finger_);
    Vec2 end;
    // A finger that vanished, or a lost camera, drops the stroke without cutting.
    if (!f || !ToWorld(f->screenPosition, end)) {
        OnDisable();
        return;
    }
    if (!f->up) {
        ShowLine(start_, end);
        return;
    }
    stroking_ = false;
    ClearLine();
    // With the default minLength of 0.3, a stroke from (0, 0) to (0.3, 0.4) has length 0.5 and
    // cuts; a tap does not.
    if (std::hypot(end.x - start_.x, end.y - start_.y) >= minLength) CutAll(start_, end);
}

}  // namespace engine
