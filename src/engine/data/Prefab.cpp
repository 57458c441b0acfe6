/*
 * Builds a detached object tree from prefab JSON. LoadPrefab reads and parses the file;
 * ParsePrefab has LoadNode build the tree from the root down, then runs the reference fixups
 * queued on the way, since a path may name an object that loads later. One LoadContext travels
 * through it all, holding the current position for error messages. A failure at any depth returns
 * null up the chain, which releases the partial tree, and ParsePrefab logs the first recorded
 * error.
 */
#include "engine/data/Prefab.h"

#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/io/AtomicFile.h"

namespace engine {
namespace {

// Two numbers give x and y with `z2` for z; three give all of them.
bool LoadVec(const Json& j, Vec3& out, float z2, LoadContext& ctx) {
    if (j.is_array() && j.size() == 2) {
        Vec2 xy;
        if (!FieldCodec<Vec2>::Load(j, xy, ctx)) return false;
        out = {xy.x, xy.y, z2};
        return true;
    }
    // Other shapes end here too, so the error for a bad list asks for 3 numbers.
    return FieldCodec<Vec3>::Load(j, out, ctx);
}

// An object asking for a kind of transform by its key ("rect") carries it, and so does
// every object below it.
std::shared_ptr<GameObject> LoadNode(const Json& j, const std::string& parentPath, bool isRoot,
                                     const TransformKind* inherited, LoadContext& ctx) {
    ctx.field.clear();
    if (!j.is_object()) {
        ctx.Fail("expected an object");
        return nullptr;
    }
    auto nameKey = j.find("name");
    if (nameKey == j.end() || !nameKey->is_string()) {
        ctx.objectPath = parentPath.empty() ? "?" : parentPath + "/?";
        ctx.field = "name";
        ctx.Fail("every object needs a name");
        return nullptr;
    }
    const std::string name = nameKey->get<std::string>();
    // `path` leaves out the root's name, as references do, while error messages include it. For
    // "Title" under "Cover" under the root "Book", `path` is "Cover/Title" and the reported path
    // "Book/Cover/Title".
    std::string path = isRoot ? "" : (parentPath.empty() ? name : parentPath + "/" + name);
    ctx.objectPath = isRoot ? name : ctx.root->name() + "/" + path;
    auto go = GameObject::CreateDetached(name);
    // Set before the children load, as they read the root's name for their own error paths; the
    // fixups later search from it.
    if (isRoot) ctx.root = go.get();
    // Wake nothing while loading: a template never runs.
    const TransformKind* asked = ComponentRegistry::Global().FindTransformIn(j);
    // A key on the object itself wins over the kind from above, and the result is what its
    // children inherit.
    const TransformKind* kind = asked ? asked : inherited;
    if (kind) {
        Transform& kt = kind->use(*go);
        ctx.field = kind->key;
        // An inherited kind is only swapped in, as this object has no key to load its settings
        // from.
        if (asked && !kind->load(j.at(kind->key), kt, ctx)) return nullptr;
    }
    // Fetched after the swap, so the placement below goes to the transform the object keeps.
    Transform& t = go->transform();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        ctx.field = key;
        if (key == "name" || key == "components" || key == "children") continue;
        // Already loaded above. The key of a second registered kind is not skipped and fails below
        // as unknown.
        if (asked && key == asked->key) continue;
        Vec3 vec;
        if (key == "active") {
            bool active = true;
            if (!FieldCodec<bool>::Load(v, active, ctx)) return nullptr;
            go->SetActive(active);
        } else if (key == "layer") {
            int layer = 0;
            if (!FieldCodec<int>::Load(v, layer, ctx)) return nullptr;
            go->layer(layer);
        } else if (key == "position") {
            if (!LoadVec(v, vec, 0, ctx)) return nullptr;
            t.localPosition(vec);
        } else if (key == "rotation") {
            // Cleared so that a single number sets z alone: 90 gives (0, 0, 90).
            vec = {};
            if (v.is_number() ? !FieldCodec<float>::Load(v, vec.z, ctx) : !LoadVec(v, vec, 0, ctx))
                return nullptr;
            t.localEulerAngles(vec);
        } else if (key == "scale") {
            // A number applies to all axes, so 2 gives (2, 2, 2), while [2, 3] gives (2, 3, 1): a
            // z of 0 would flatten the object.
            float uniform = 1;
            if (v.is_number() ? !FieldCodec<float>::Load(v, uniform, ctx)
                              : !LoadVec(v, vec, 1, ctx))
                return nullptr;
            if (v.is_number()) vec = Vec3::One() * uniform;
            t.localScale(vec);
        } else {
            ctx.Fail("unknown object key");
            return nullptr;
        }
    }
    // Handled after the loop, so the object's own placement is set before components attach,
    // whatever the order of the keys.
    if (auto it = j.find("components"); it != j.end()) {
        ctx.field = "components";
        // Fail returns false, which is no shared_ptr; the comma operator drops it and returns
        // null.
        if (!it->is_array()) return ctx.Fail("expected a list"), nullptr;
        for (const Json& cj : *it) {
            ctx.objectPath = isRoot ? name : ctx.root->name() + "/" + path;
            ctx.field = "type";
            // operator[] on a const Json needs the key to exist, so contains() has to come first.
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                return ctx.Fail("every component needs a type"), nullptr;
            std::string typeName = cj["type"].get<std::string>();
            const ComponentType* type = ComponentRegistry::Global().Find(typeName);
            if (!type) return ctx.Fail("unknown component type '" + typeName + "'"), nullptr;
            auto c = type->create();
            // The component's field loader skips "type" and "enabled" as reserved, so the flag is
            // read here, before the component is attached.
            if (auto e = cj.find("enabled"); e != cj.end()) {
                ctx.field = "enabled";
                bool on = true;
                if (!FieldCodec<bool>::Load(*e, on, ctx)) return nullptr;
                c->enabled(on);
            }
            ctx.field = typeName;
            Component& attached = go->Attach(std::move(c));
            // Field loading prefixes keys with the current field; cleared, an error names "speed"
            // and not the type name followed by it.
            ctx.field.clear();
            if (!type->load(cj, attached, ctx)) return nullptr;
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        ctx.field = "children";
        if (!it->is_array()) return ctx.Fail("expected a list"), nullptr;
        for (const Json& child : *it) {
            auto c = LoadNode(child, path, false, kind, ctx);
            if (!c) return nullptr;
            // Joined only after its whole subtree has loaded.
            c->transform().SetParent(&t, false);
        }
    }
    return go;
}

}  // namespace

std::shared_ptr<GameObject> ParsePrefab(const Json& tree, const std::string& fileLabel) {
    LoadContext ctx;
    ctx.file = fileLabel;
    auto root = LoadNode(tree, "", true, nullptr, ctx);
    // Fixups hold addresses inside the tree, so they run while `root` owns it and stop at the
    // first failure.
    if (root)
        for (auto& fix : ctx.fixups)
            if (!fix(ctx)) {
                root.reset();
                break;
            }
    if (!root) {
        // The fallback covers a loader that returned false without calling Fail.
        Log::ErrorF("[Prefab] {}", ctx.error.value_or(fileLabel + ": cannot be loaded"));
        return nullptr;
    }
    return root;
}

std::shared_ptr<GameObject> LoadPrefab(const std::filesystem::path& file) {
    auto text = ReadWholeFile(file);
    if (!text) {
        Log::ErrorF("[Prefab] {}: cannot be read", file.string());
        return nullptr;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, tested next.
    Json tree = Json::parse(*text, nullptr, false);
    if (tree.is_discarded()) {
        Log::ErrorF("[Prefab] {}: object '': malformed JSON", file.string());
        return nullptr;
    }
    return ParsePrefab(tree, file.string());
}

}  // namespace engine
