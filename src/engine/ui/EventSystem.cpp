/*
 * Turns pointer positions into calls on interface components. A position goes through the sorted
 * canvas list and down each object tree to a list of hits, and the top-most hit is then searched
 * upwards for a component that can take the event. A down stores what it found in pointers_; later
 * moves and the up work from that entry, and a click also checks what lies under the up. Targets
 * are held as Ref and tested before use, since handlers may destroy objects.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Systems in the order they were enabled, which current() reads from the back. As a function-local
// static, the list is built on first use.
std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

void FindCanvases(GameObject& g, std::vector<EventSystem::CanvasHit>& out, int& serial) {
    if (!g.activeInHierarchy()) return;
    // Grows with each active object reached, parents before children, so it can break ties between
    // canvases of equal order.
    ++serial;
    for (auto& c : g.Components())
        if (KindOf(*c) == ComponentKind::Canvas && c->enabled() && !c->IsDestroyed()) {
            out.push_back({Ref<Canvas>(static_cast<Canvas*>(c.get())), {}, serial});
            return;  // canvases below belong to this one
        }
    for (int i = 0; i < g.transform().childCount(); ++i)
        FindCanvases(g.transform().GetChild(i).gameObject(), out, serial);
}

// The screen point in the space of `t`, given it in the space of t's parent; none when t
// is squashed flat (nothing on or below it can be hit).
std::optional<Vec2> IntoChild(const Transform& t, Vec2 inParent) {
    Affine2D m = t.LocalMatrix();
    if (m.Determinant() == 0) return std::nullopt;
    return m.Inverse().Apply(inParent);
}

// Walks one canvas in drawing order, collecting the objects whose graphics are hit. The
// point travels down in each object's own space, so no object's world matrix is built.
struct HitWalk {
    std::vector<GameObject*>& hits;

    // The group effect and the clipped flag are passed by value, so what an object changes reaches
    // its subtree but not its siblings. clipTargets is shared by reference because a ScrollRect
    // names its view before the walk gets to that object.
    void Visit(GameObject& g, Vec2 local, CanvasGroup::Effect effect, bool clipped,
               std::vector<const Transform*>& clipTargets) {
        if (!g.activeInHierarchy()) return;
        Transform* self = &g.transform();
        const bool isRect = KindOf(*self) == ComponentKind::RectTransform;
        bool clipsHere = false, graphic = false, grouped = false;
        std::size_t targetsBefore = clipTargets.size();
        if (auto it = std::find(clipTargets.begin(), clipTargets.end(), self);
            it != clipTargets.end()) {
            clipsHere = true;
            clipTargets.erase(it);
        }
        for (auto& c : g.Components()) {
            if (!c->enabled() || c->IsDestroyed()) continue;
            ComponentKind kind = KindOf(*c);
            if (kind == ComponentKind::CanvasGroup) {
                grouped = true;
            } else if (kind == ComponentKind::ScrollRect) {
                RectTransform* view = static_cast<ScrollRect*>(c.get())->ViewRect();
                if (view == self)
                    clipsHere = true;
                else if (view)
                    clipTargets.push_back(view);
            } else if (IsGraphic(kind) && static_cast<const Graphic*>(c.get())->raycastTarget) {
                graphic = true;
            }
        }
        // Done after the component loop and before the hit test, so a group covers its own
        // object's graphic too, wherever it stands in the component list.
        if (grouped) effect = CanvasGroup::Enter(g, effect);
        bool inside = isRect && static_cast<RectTransform*>(self)->rect().Contains(local);
        if (clipsHere && !inside) clipped = true;
        if (inside && !clipped && effect.blocksRaycasts && graphic) hits.push_back(&g);
        // Children are visited even when the point misses this rectangle, since a child may stick
        // out of its parent.
        for (int i = 0; i < self->childCount(); ++i) {
            Transform& child = self->GetChild(i);
            if (std::optional<Vec2> p = IntoChild(child, local))
                Visit(child.gameObject(), *p, effect, clipped, clipTargets);
        }
        // Erasing may have left the list shorter than it was on entry; min keeps resize from
        // padding it with null pointers.
        clipTargets.resize(std::min(clipTargets.size(), targetsBefore));
    }
};

// Starts at g itself and accepts null, so the result of a raycast that hit nothing can be passed
// straight in. A disabled component does not end the search, which goes on with the parent.
template <class T>
T* NearestUp(GameObject* g) {
    for (; g; g = g->ParentObject())
        if (auto* t = g->GetComponent<T>(); t && t->enabled()) return t;
    return nullptr;
}

// Returns the handler as a Component because that is what Pointer::drag holds; callers cast it
// back to DragHandler.
Component* NearestDragHandler(GameObject* g) {
    for (; g; g = g->ParentObject())
        for (auto& c : g->Components())
            if (dynamic_cast<DragHandler*>(c.get()) && c->enabled() && !c->IsDestroyed())
                return c.get();
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    auto& all = Enabled();
    // Dead references go first, so the loop below can dereference each entry.
    std::erase_if(all, [](const Ref<EventSystem>& e) { return !e; });
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return it->Get();
    return nullptr;
}

void EventSystem::OnEnable() {
    Enabled().emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<EventSystem>& e) { return !e || e.Get() == this; });
    // Pointers still down are released here, so a pressed element gets its OnPointerUp and a
    // running drag its OnEndDrag.
    CancelAll();
}

const std::vector<EventSystem::CanvasHit>& EventSystem::Canvases() const {
    // Hit tests see the last layout, so its canvases and their places hold until the next.
    const std::uint64_t layout = Canvas::LayoutGeneration();
    if (canvasesLayout_ == layout) return canvases_;
    canvasesLayout_ = layout;
    canvases_.clear();
    int serial = 0;
    for (auto& root : World::Current().scene().Roots()) FindCanvases(*root, canvases_, serial);
    // Drawing order: canvases in the world by layer and order, then overlays by order.
    auto key = [](const CanvasHit& r) {
        bool overlay = r.canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        // An overlay of order -5 has the key (true, 0, -5, n) and still sorts after a world canvas
        // with (false, 3, 100, n), because false is less than true.
        return std::tuple(overlay, overlay ? 0 : r.canvas->sortingLayerIndex(),
                          r.canvas->sortingOrder, r.serial);
    };
    std::sort(canvases_.begin(), canvases_.end(),
              [&](const CanvasHit& a, const CanvasHit& b) { return key(a) < key(b); });
    // Has to follow the sort: the sort key dereferences each canvas, and this loop empties some of
    // the references.
    for (CanvasHit& c : canvases_) {
        Affine2D m = Canvas::LocalToScreen(c.canvas->transform());
        if (m.Determinant() != 0)
            c.screenToCanvas = m.Inverse();
        else
            c.canvas.Reset();  // squashed flat: nothing on it can be hit
    }
    return canvases_;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screen) const {
    if (!gameObject().InScene()) return {};
    std::vector<GameObject*> hits;
    HitWalk walk{hits};
    for (const CanvasHit& c : Canvases()) {
        // The list dates from the last layout, so a canvas destroyed or disabled since then is
        // skipped here.
        if (!c.canvas || !c.canvas->isActiveAndEnabled()) continue;
        std::vector<const Transform*> clipTargets;
        walk.Visit(c.canvas->gameObject(), c.screenToCanvas.Apply(screen), {}, false, clipTargets);
    }
    // The walk adds a parent before its children and lower canvases before higher ones; reversed,
    // the top-most object comes first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::Raycast(Vec2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Judged by where the down landed, not by where the pointer is now.
    return it != pointers_.end() && it->second.downOn;
}

void EventSystem::PointerDown(int pointerId, Vec2 screen) {
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) {
        Pointer lost = it->second;
        // Taken out of the map before Release calls any handler, so a handler that calls back in
        // does not find the old entry.
        pointers_.erase(it);
        Release(lost, lost.event.position, false);
    }
    Pointer p;
    p.event = {pointerId, screen, screen, {}};
    GameObject* hit = Raycast(screen);
    p.downOn.Reset(hit);
    // The nearest enabled Selectable decides. If it is not interactable, nothing is pressed; the
    // search does not go on to one further up.
    if (Selectable* s = NearestUp<Selectable>(hit); s && s->IsInteractable()) {
        p.press.Reset(s);
        p.clickable = true;
    }
    p.drag.Reset(NearestDragHandler(hit));
    // Stored before the handler runs, so OnPointerDown already finds this pointer down. The
    // handler is given the local copy's event, which outlives any change to the map.
    pointers_[pointerId] = p;
    if (p.press) p.press->OnPointerDown(p.event);
}

void EventSystem::PointerMove(int pointerId, Vec2 screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    if (screen == p.event.position) return;
    // delta is the step since the last move, while pressPosition stays at the down, so slow moves
    // add up to the threshold. Pressed at x 100 with threshold 10, a move to 106 does nothing; the
    // next to 112 starts the drag with a delta of 6.
    p.event.delta = screen - p.event.position;
    p.event.position = screen;
    Component* drag = p.drag.Get();
    if (!drag) return;
    auto* handler = dynamic_cast<DragHandler*>(drag);
    if (!p.dragging) {
        if ((screen - p.event.pressPosition).Length() < dragThreshold) return;
        p.dragging = true;
        // A drag that is not the pressed element's own takes the pointer from it.
        if (p.press && static_cast<Component*>(p.press.Get()) != drag) {
            Ref<Selectable> pressed = p.press;
            // Cleared before the call, so Release later finds no press and does not send a second
            // OnPointerUp.
            p.press.Reset();
            p.clickable = false;
            pressed->OnPointerUp(p.event);
        }
        handler->OnBeginDrag(p.event);
        // The handler may have destroyed things; look the pointer up again.
        it = pointers_.find(pointerId);
        if (it == pointers_.end() || !it->second.drag) return;
    }
    // The move that starts a drag also comes through here, so OnBeginDrag is followed by OnDrag
    // for the same step.
    handler->OnDrag(it->second.event);
}

void EventSystem::PointerUp(int pointerId, Vec2 screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    p.event.delta = screen - p.event.position;
    p.event.position = screen;
    Release(p, screen, true);
}

// Ends the press first and the drag second. Callers have already taken the pointer out of
// pointers_.
void EventSystem::Release(Pointer& p, Vec2 screen, bool allowClick) {
    if (Selectable* s = p.press.Get()) {
        s->OnPointerUp(p.event);
        // press is tested again because OnPointerUp may have destroyed the element. The new
        // raycast makes sure the up landed on the same Selectable as the down.
        if (allowClick && p.clickable && p.press && s->IsInteractable() &&
            NearestUp<Selectable>(Raycast(screen)) == s)
            s->OnPointerClick(p.event);
    }
    if (p.dragging)
        if (Component* d = p.drag.Get()) dynamic_cast<DragHandler*>(d)->OnEndDrag(p.event);
}

void EventSystem::Hover(Vec2 screen) {
    // A resting pointer keeps what it lit; only a move looks again.
    if (hoverAt_ == screen) return;
    hoverAt_ = screen;
    Selectable* now = NearestUp<Selectable>(Raycast(screen));
    if (now == hovered_.Get()) return;
    if (Selectable* before = hovered_.Get()) before->OnPointerExit();
    hovered_.Reset(now);
    if (now) now->OnPointerEnter();
}

void EventSystem::Scroll(Vec2 screen, float delta) {
    if (ScrollRect* s = NearestUp<ScrollRect>(Raycast(screen))) s->OnScroll(delta);
}

void EventSystem::CancelAll() {
    // Moved to a local so that handlers changing pointers_ cannot disturb the loop. The clear is
    // needed because a moved-from map is valid but not guaranteed to be empty.
    auto all = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, p] : all) Release(p, p.event.position, false);
}

}  // namespace engine
