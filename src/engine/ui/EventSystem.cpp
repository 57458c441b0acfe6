#include "engine/ui/EventSystem.h"

#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

std::vector<Ref<EventSystem>>& Enabled() {
    static std::vector<Ref<EventSystem>> systems;
    return systems;
}

struct RootCanvas {
    Canvas* canvas;
    int serial;
};

void FindCanvases(GameObject& g, std::vector<RootCanvas>& out, int& serial) {
    if (!g.activeInHierarchy()) return;
    ++serial;
    if (auto* c = g.GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back({c, serial});
        return;  // canvases below belong to this one
    }
    for (int i = 0; i < g.transform().childCount(); ++i)
        FindCanvases(g.transform().GetChild(i).gameObject(), out, serial);
}

// Walks one canvas in drawing order, collecting the objects whose graphics are hit.
struct HitWalk {
    Vec2 screen;
    std::vector<GameObject*>& hits;

    void Visit(GameObject& g, CanvasGroup::Effect effect, bool clipped,
               std::vector<const Transform*>& clipTargets) {
        if (!g.activeInHierarchy()) return;
        effect = CanvasGroup::Enter(g, effect);
        Transform* self = &g.transform();
        auto* rt = dynamic_cast<RectTransform*>(self);
        bool clipsHere = false;
        std::size_t targetsBefore = clipTargets.size();
        if (auto it = std::find(clipTargets.begin(), clipTargets.end(), self);
            it != clipTargets.end()) {
            clipsHere = true;
            clipTargets.erase(it);
        }
        if (auto* scroll = g.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
            RectTransform* view = scroll->ViewRect();
            if (view == self)
                clipsHere = true;
            else if (view)
                clipTargets.push_back(view);
        }
        Vec2 local;
        bool inside = rt && Canvas::ScreenToLocal(*rt, screen, local) && rt->rect().Contains(local);
        if (clipsHere && !inside) clipped = true;
        if (inside && !clipped && effect.blocksRaycasts)
            for (auto& c : g.Components())
                if (auto* gr = dynamic_cast<const Graphic*>(c.get());
                    gr && gr->enabled() && gr->raycastTarget) {
                    hits.push_back(&g);
                    break;
                }
        for (int i = 0; i < self->childCount(); ++i)
            Visit(self->GetChild(i).gameObject(), effect, clipped, clipTargets);
        clipTargets.resize(std::min(clipTargets.size(), targetsBefore));
    }
};

template <class T>
T* NearestUp(GameObject* g) {
    for (; g; g = g->ParentObject())
        if (auto* t = g->GetComponent<T>(); t && t->enabled()) return t;
    return nullptr;
}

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
    CancelAll();
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<RootCanvas> canvases;
    int serial = 0;
    Scene* scene = gameObject().InScene() ? &World::Current().scene() : nullptr;
    if (!scene) return {};
    for (auto& root : scene->Roots()) FindCanvases(*root, canvases, serial);
    // Drawing order: canvases in the world by layer and order, then overlays by order.
    auto key = [](const RootCanvas& r) {
        bool overlay = r.canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        return std::tuple(overlay, overlay ? 0 : r.canvas->sortingLayerIndex(),
                          r.canvas->sortingOrder, r.serial);
    };
    std::sort(canvases.begin(), canvases.end(),
              [&](const RootCanvas& a, const RootCanvas& b) { return key(a) < key(b); });
    std::vector<GameObject*> hits;
    HitWalk walk{screen, hits};
    for (auto& rc : canvases) {
        std::vector<const Transform*> clipTargets;
        walk.Visit(rc.canvas->gameObject(), {}, false, clipTargets);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

GameObject* EventSystem::Raycast(Vec2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.downOn;
}

void EventSystem::PointerDown(int pointerId, Vec2 screen) {
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) {
        Pointer lost = it->second;
        pointers_.erase(it);
        Release(lost, lost.event.position, false);
    }
    Pointer p;
    p.event = {pointerId, screen, screen, {}};
    GameObject* hit = Raycast(screen);
    p.downOn.Reset(hit);
    if (Selectable* s = NearestUp<Selectable>(hit); s && s->IsInteractable()) {
        p.press.Reset(s);
        p.clickable = true;
    }
    p.drag.Reset(NearestDragHandler(hit));
    pointers_[pointerId] = p;
    if (p.press) p.press->OnPointerDown(p.event);
}

void EventSystem::PointerMove(int pointerId, Vec2 screen) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    if (screen == p.event.position) return;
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
            p.press.Reset();
            p.clickable = false;
            pressed->OnPointerUp(p.event);
        }
        handler->OnBeginDrag(p.event);
        // The handler may have destroyed things; look the pointer up again.
        it = pointers_.find(pointerId);
        if (it == pointers_.end() || !it->second.drag) return;
    }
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

void EventSystem::Release(Pointer& p, Vec2 screen, bool allowClick) {
    if (Selectable* s = p.press.Get()) {
        s->OnPointerUp(p.event);
        if (allowClick && p.clickable && p.press && s->IsInteractable() &&
            NearestUp<Selectable>(Raycast(screen)) == s)
            s->OnPointerClick(p.event);
    }
    if (p.dragging)
        if (Component* d = p.drag.Get()) dynamic_cast<DragHandler*>(d)->OnEndDrag(p.event);
}

void EventSystem::Hover(Vec2 screen) {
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
    auto all = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, p] : all) Release(p, p.event.position, false);
}

}  // namespace engine
