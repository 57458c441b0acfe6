/*
 * Clones an object tree in two passes. CopyNode builds the objects, transforms and components,
 * recording originals and copies in CopyContext and `pending`; CloneDetached then copies the
 * component fields, when the maps cover the whole tree. Instantiate hands the clone to a parent or
 * the current scene last, so it is complete before it joins.
 */
#include "engine/data/Instantiate.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {
namespace {

// A component pair whose fields wait for the second pass. The pointers own nothing, so both trees
// must stay alive until then.
struct PendingCopy {
    const ComponentType* type;
    const Component* source;
    Component* copy;
};

std::shared_ptr<GameObject> CopyNode(const GameObject& src, CopyContext& ctx,
                                     std::vector<PendingCopy>& pending) {
    auto dst = GameObject::CreateDetached(src.name());
    dst->SetActive(src.activeSelf());
    dst->layer(src.layer());
    const Transform& st = src.transform();
    auto& registry = ComponentRegistry::Global();
    if (const TransformKind* kind = registry.FindTransform(st))
        kind->copy(st, kind->use(*dst), ctx);
    // Fetched after the swap above, which replaces the object's transform.
    Transform& dt = dst->transform();
    dt.localPosition(st.localPosition());
    dt.localEulerAngles(st.localEulerAngles());
    dt.localScale(st.localScale());
    ctx.copies[&src] = dst.get();

    const std::size_t first = pending.size();
    for (auto& c : src.Components()) {
        // The transform was handled above. A destroyed component counts as left out, which makes
        // the sizes differ below.
        if (c.get() == &st || c->IsDestroyed()) continue;
        const ComponentType* type = registry.Find(*c);
        if (!type) {
            Log::ErrorF("Instantiate: '{}' has a component of an unregistered type; left out",
                        src.name());
            continue;
        }
        auto made = type->create();
        made->enabled(c->enabled());
        Component& attached = dst->Attach(std::move(made));
        pending.push_back({type, c.get(), &attached});
    }
    // Copies sit where their originals do unless one was left out; then each component of
    // this object is mapped on its own, those left out to none.
    if (dst->Components().size() != src.Components().size()) {
        // All start at none, then those that were copied are filled in. Entries of `pending` from
        // `first` on belong to this object alone, because its children have not been visited yet.
        for (auto& c : src.Components()) ctx.componentCopies[c.get()] = nullptr;
        ctx.componentCopies[&st] = &dt;
        for (std::size_t i = first; i < pending.size(); ++i)
            ctx.componentCopies[pending[i].source] = pending[i].copy;
    }
    for (auto& child : st.ChildrenSnapshot()) {
        auto copy = CopyNode(*child, ctx, pending);
        copy->transform().SetParent(&dt, false);
    }
    return dst;
}

}  // namespace

std::shared_ptr<GameObject> CloneDetached(const GameObject& original) {
    CopyContext ctx;
    std::vector<PendingCopy> pending;
    auto root = CopyNode(original, ctx, pending);
    // Fields are copied once every copy exists, so references can follow into the tree.
    for (auto& p : pending) p.type->copy(*p.source, *p.copy, ctx);
    return root;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    auto root = CloneDetached(original);
    // Taken before Adopt below moves `root` away.
    GameObject& g = *root;
    if (parent)
        g.transform().SetParent(parent, false);
    else
        World::Current().scene().Adopt(std::move(root));
    return g;
}

}  // namespace engine
