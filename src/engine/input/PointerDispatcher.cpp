/*
 * Routes fingers to the objects they pressed. Down hits the colliders once and stores a binding
 * from finger index to object; Drag and Up then follow that binding and not the finger's position.
 * Up tests the colliders again only to decide on a click. Objects and components are held by Ref,
 * since handlers may destroy them.
 */
#include "engine/input/PointerDispatcher.h"

#include <algorithm>

#include "engine/input/Collider2D.h"
#include "engine/input/InputHooks.h"
#include "engine/input/Physics2D.h"
#include "engine/input/PointerTarget.h"

namespace engine {

GameObject* PointerDispatcher::Owner(std::int64_t finger) const {
    for (auto& b : bindings_)
        if (b.finger == finger) return b.object.Get();
    return nullptr;
}

template <class Call>
void PointerDispatcher::Send(GameObject& object, Call call) {
    // A handler may add or remove components: walk a snapshot by handle.
    std::vector<Ref<Component>> targets;
    for (auto& c : object.Components())
        if (dynamic_cast<PointerTarget*>(c.get())) targets.emplace_back(c.get());
    // Each target is checked again just before its call, so one that an earlier handler removed or
    // disabled is skipped.
    for (auto& ref : targets)
        if (Component* c = ref.Get(); c && c->isActiveAndEnabled())
            call(*dynamic_cast<PointerTarget*>(c));
}

void PointerDispatcher::Down(const Finger& f, const InputHooks& hooks) {
    // Clears any old binding of this index first, so a finger refused below cannot drag or release
    // an earlier object.
    std::erase_if(bindings_, [&](const Binding& b) { return b.finger == f.index; });
    if (f.simulated || f.startedOverGui) return;
    Collider2D* hit = Physics2D::OverlapPoint(hooks.ScreenToWorld(f.screenPosition));
    if (!hit) return;
    GameObject& object = hit->gameObject();
    // Bound before the handlers run, so Owner already answers for this finger inside
    // OnPointerDown.
    bindings_.push_back({f.index, Ref<GameObject>(object)});
    Send(object, [&](PointerTarget& t) { t.OnPointerDown(f); });
}

void PointerDispatcher::Drag(const Finger& f) {
    if (GameObject* o = Owner(f.index)) Send(*o, [&](PointerTarget& t) { t.OnPointerDrag(f); });
}

void PointerDispatcher::Up(const Finger& f, const InputHooks& hooks) {
    auto it = std::find_if(bindings_.begin(), bindings_.end(),
                           [&](const Binding& b) { return b.finger == f.index; });
    if (it == bindings_.end()) return;
    Ref<GameObject> object = it->object;
    // Unbound before the handlers run: they see no Owner for this finger, and the iterator is not
    // used after they start.
    bindings_.erase(it);
    if (!object) return;
    // Decided before OnPointerUp, whose handlers may move or destroy things. A canceled finger
    // gets its up but no click.
    bool over = false;
    if (!f.canceled)
        if (Collider2D* hit = Physics2D::OverlapPoint(hooks.ScreenToWorld(f.screenPosition)))
            over = &hit->gameObject() == object.Get();
    Send(*object, [&](PointerTarget& t) { t.OnPointerUp(f); });
    if (over && object) Send(*object, [&](PointerTarget& t) { t.OnPointerClick(f); });
}

}  // namespace engine
