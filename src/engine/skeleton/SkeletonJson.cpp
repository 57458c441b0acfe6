/*
 * Turns skeleton JSON into SkeletonData, checking it on the way. Small readers fetch typed values
 * and throw a Fault that carries the place in the file; Parse builds the whole from them, and
 * ParseSkeleton turns any exception into one log line and a null result. LoadSkeleton adds file
 * reading and a cache in front. Names of bones and slots are resolved to indexes during parsing,
 * so the sections must be read in order: bones, slots, skins, animations.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/FieldCodec.h"
#include "engine/io/AssetPaths.h"
#include "engine/io/AtomicFile.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A fault at `where`: becomes the one error line.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Only a missing key gives the fallback. A key that is present with another type, null included,
// is a fault.
float Number(const Json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    const Json& v = j.at(key);
    if (!v.is_number()) throw Fault(where + "." + key + ": expected a number");
    return v.get<float>();
}

// Missing optional text reads as empty, so callers cannot tell it from "" in the file. A null
// value is refused even when the text is optional.
std::string Text(const Json& j, const char* key, const std::string& where, bool required) {
    if (!j.contains(key)) {
        if (required) throw Fault(where + ": missing \"" + key + "\"");
        return {};
    }
    if (!j.at(key).is_string()) throw Fault(where + "." + key + ": expected text");
    return j.at(key).get<std::string>();
}

// Reads a value through the same codec as component fields. A codec's failure becomes a Fault, so
// it stops the parse like the other errors here.
template <class T>
T Codec(const Json& j, const std::string& where) {
    T out{};
    LoadContext ctx;
    ctx.field = where;
    if (!FieldCodec<T>::Load(j, out, ctx)) throw Fault(where + ": " + ctx.error.value_or("bad"));
    return out;
}

SkeletonLocal Local(const Json& j, const std::string& where) {
    return {Number(j, "x", 0, where), Number(j, "y", 0, where), Number(j, "rotation", 0, where),
            Number(j, "scaleX", 1, where), Number(j, "scaleY", 1, where)};
}

// Hands back the reference it was given, so a check can sit inside a loop header or an
// initialiser. The argument must outlive that use.
const Json& Object(const Json& j, const std::string& where) {
    if (!j.is_object()) throw Fault(where + ": expected an object");
    return j;
}
const Json& Array(const Json& j, const std::string& where) {
    if (!j.is_array()) throw Fault(where + ": expected a list");
    return j;
}

SkeletonCurve Curve(const Json& key, const std::string& where) {
    SkeletonCurve c;
    if (!key.contains("curve")) return c;
    const Json& v = key.at("curve");
    // Comparing JSON with a text literal is simply false for other types, so a list passes these
    // two tests without throwing.
    if (v == "linear") return c;
    if (v == "stepped") {
        c.kind = SkeletonCurve::Kind::Stepped;
        return c;
    }
    if (v.is_array() && v.size() == 4 &&
        std::ranges::all_of(v, [](const Json& n) { return n.is_number(); })) {
        c.kind = SkeletonCurve::Kind::Bezier;
        // The order is cx1, cy1, cx2, cy2. Values outside 0..1 are accepted here;
        // SkeletonCurve::Apply clamps the two x controls and leaves the y controls free, so a
        // curve can overshoot.
        for (int i = 0; i < 4; ++i) c.bezier[i] = v[i].get<float>();
        return c;
    }
    throw Fault(where + ".curve: expected \"linear\", \"stepped\" or four numbers");
}

// Keys of one timeline, each read by `value`, checked for time order.
template <class V, class F>
std::vector<SkeletonKey<V>> Keys(const Json& list, const std::string& where, F value) {
    std::vector<SkeletonKey<V>> keys;
    Array(list, where);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        const Json& k = Object(list[i], at);
        SkeletonKey<V> key{Number(k, "time", 0, at), value(k, at), Curve(k, at)};
        // Equal times are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 is a fault. A key without
        // a time counts as 0, so it can only follow keys that are also at 0. The order lets the
        // last key stand for the timeline's end.
        if (key.time < 0 || (!keys.empty() && key.time < keys.back().time))
            throw Fault(at + ".time: keys must run forward from 0");
        keys.push_back(std::move(key));
    }
    return keys;
}

// Builds one animation against bones and slots that d must already hold. An unknown bone, slot or
// property name fails the whole file instead of being skipped.
SkeletonAnimationData Animation(const SkeletonData& d, const std::string& name, const Json& j,
                                const std::string& where) {
    SkeletonAnimationData a;
    a.name = name;
    Object(j, where);
    // The duration is the latest last key over all timelines: with rotate ending at 1 and
    // attachment at 0.5 it is 1. Without keys it stays 0.
    auto stretch = [&a](float t) { a.duration = std::max(a.duration, t); };
    if (j.contains("bones"))
        for (auto& [boneName, props] : Object(j.at("bones"), where + ".bones").items()) {
            const std::string at = where + ".bones." + boneName;
            const int bone = d.FindBone(boneName);
            if (bone < 0) throw Fault(at + ": no such bone");
            for (auto& [prop, list] : Object(props, at).items()) {
                BoneTimeline t;
                t.bone = bone;
                if (prop == "rotate") {
                    t.property = BoneTimeline::Property::Rotate;
                    t.keys =
                        Keys<Vec2>(list, at + ".rotate", [](const Json& k, const std::string& w) {
                            return Vec2{Number(k, "angle", 0, w), 0};
                        });
                } else if (prop == "translate" || prop == "scale") {
                    const bool scale = prop == "scale";
                    t.property =
                        scale ? BoneTimeline::Property::Scale : BoneTimeline::Property::Translate;
                    // An axis left out of a key takes the value that changes nothing. A key with
                    // only "x": 2 gives (2, 1) for scale and (2, 0) for translate.
                    const float rest = scale ? 1.f : 0.f;
                    t.keys = Keys<Vec2>(
                        list, at + "." + prop, [rest](const Json& k, const std::string& w) {
                            return Vec2{Number(k, "x", rest, w), Number(k, "y", rest, w)};
                        });
                } else {
                    throw Fault(at + "." + prop + ": unknown timeline");
                }
                // An empty key list is accepted and its timeline is still stored, so back() has to
                // be guarded here and readers of the keys must cope with none.
                if (!t.keys.empty()) stretch(t.keys.back().time);
                a.bones.push_back(std::move(t));
            }
        }
    if (j.contains("slots"))
        for (auto& [slotName, props] : Object(j.at("slots"), where + ".slots").items()) {
            const std::string at = where + ".slots." + slotName;
            // Both properties of a slot share this one entry, unlike bones, where each property
            // gets a timeline of its own.
            SlotTimeline t;
            t.slot = d.FindSlot(slotName);
            if (t.slot < 0) throw Fault(at + ": no such slot");
            for (auto& [prop, list] : Object(props, at).items()) {
                if (prop == "attachment")
                    t.attachments = Keys<std::string>(
                        list, at + ".attachment", [](const Json& k, const std::string& w) {
                            // A null name means the slot shows nothing from this key on. It is
                            // tested first because Text refuses null; a missing name ends up as
                            // the same empty string.
                            return k.contains("name") && k.at("name").is_null()
                                       ? std::string()
                                       : Text(k, "name", w, false);
                        });
                else if (prop == "color")
                    t.colors =
                        Keys<Color>(list, at + ".color", [](const Json& k, const std::string& w) {
                            // A key without a color means white, not the slot's setup color.
                            if (!k.contains("color")) return Color::White();
                            return Codec<Color>(k.at("color"), w + ".color");
                        });
                else
                    throw Fault(at + "." + prop + ": unknown timeline");
            }
            if (!t.attachments.empty()) stretch(t.attachments.back().time);
            if (!t.colors.empty()) stretch(t.colors.back().time);
            a.slots.push_back(std::move(t));
        }
    return a;
}

SkeletonData Parse(const Json& root, std::string file) {
    SkeletonData d;
    d.file = std::move(file);
    Object(root, "file");
    if (!root.contains("bones")) throw Fault("bones: missing");
    const Json& bones = Array(root.at("bones"), "bones");
    if (bones.empty()) throw Fault("bones: a skeleton needs a root bone");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const std::string at = "bones[" + std::to_string(i) + "]";
        const Json& b = Object(bones[i], at);
        BoneData bone{Text(b, "name", at, true), -1, Local(b, at)};
        // Names must be unique because the lookups return the first match, which would leave a
        // second bone of that name unreachable.
        if (d.FindBone(bone.name) >= 0) throw Fault(at + ".name: used twice");
        const std::string parent = Text(b, "parent", at, false);
        if (!parent.empty()) {
            // Only bones already added can be found, so a parent's index is below its child's, and
            // a bone naming itself or a later one is a fault. This rules out cycles and lets a
            // pass in index order meet parents first.
            bone.parent = d.FindBone(parent);
            if (bone.parent < 0) throw Fault(at + ".parent: no earlier bone " + parent);
        } else if (i > 0) {
            throw Fault(at + ".parent: only the first bone may be a root");
        }
        d.bones.push_back(std::move(bone));
    }
    if (root.contains("slots"))
        for (std::size_t i = 0; i < Array(root.at("slots"), "slots").size(); ++i) {
            const std::string at = "slots[" + std::to_string(i) + "]";
            const Json& s = Object(root.at("slots")[i], at);
            // An unknown bone yields -1 here and is refused just below. The attachment name is not
            // checked against the skins; one that a skin lacks makes its Find return null. The
            // order of slots in the file becomes their drawing order.
            SlotData slot{Text(s, "name", at, true), d.FindBone(Text(s, "bone", at, true)),
                          Text(s, "attachment", at, false), Color::White()};
            if (slot.bone < 0) throw Fault(at + ".bone: no such bone");
            if (d.FindSlot(slot.name) >= 0) throw Fault(at + ".name: used twice");
            if (s.contains("color")) slot.color = Codec<Color>(s.at("color"), at + ".color");
            d.slots.push_back(std::move(slot));
        }
    if (root.contains("skins"))
        for (auto& [skinName, slots] : Object(root.at("skins"), "skins").items()) {
            SkeletonSkin skin{skinName, {}};
            for (auto& [slotName, attachments] : Object(slots, "skins." + skinName).items()) {
                const std::string at = "skins." + skinName + "." + slotName;
                const int slot = d.FindSlot(slotName);
                if (slot < 0) throw Fault(at + ": no such slot");
                for (auto& [name, a] : Object(attachments, at).items()) {
                    const std::string where = at + "." + name;
                    Object(a, where);
                    if (!a.contains("sprite")) throw Fault(where + ": missing \"sprite\"");
                    // Keyed by slot index as well as name, so two slots can use the same
                    // attachment name for different pictures.
                    skin.attachments[{slot, name}] = {
                        Codec<Sprite>(a.at("sprite"), where + ".sprite"), Local(a, where)};
                }
            }
            d.skins.push_back(std::move(skin));
        }
    if (root.contains("animations"))
        for (auto& [name, a] : Object(root.at("animations"), "animations").items())
            d.animations.push_back(Animation(d, name, a, "animations." + name));
    return d;
}

}  // namespace

std::shared_ptr<const SkeletonData> ParseSkeleton(std::string_view text, std::string_view file) {
    // Syntax errors from the JSON library and Faults both derive from std::exception, so this one
    // handler covers them and no half-built skeleton gets out.
    try {
        const Json root = Json::parse(text);
        return std::make_shared<const SkeletonData>(Parse(root, std::string(file)));
    } catch (const std::exception& e) {
        Log::ErrorF("[Skeleton] {}: {}", file, e.what());
        return nullptr;
    }
}

std::shared_ptr<const SkeletonData> LoadSkeleton(const std::string& assetPath) {
    // One parse per file and world; a file that failed stays failed without a new line.
    static std::uint64_t engineId = 0;
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    const std::uint64_t current = World::HasCurrent() ? World::Current().Id() : 0;
    // A change of world empties the cache, with 0 standing for no world. Skeletons still holding
    // the old data keep it alive through their shared pointer. The statics have no lock, so calls
    // must not overlap across threads.
    if (current != engineId) {
        cache.clear();
        engineId = current;
    }
    if (auto it = cache.find(assetPath); it != cache.end()) return it->second;
    std::shared_ptr<const SkeletonData> data;
    auto path = AssetPath(assetPath);
    auto text = path ? ReadWholeFile(*path) : std::nullopt;
    if (!text)
        Log::ErrorF("[Skeleton] {}: cannot read the file", assetPath);
    else
        data = ParseSkeleton(*text, assetPath);
    // Failures are stored as null too, which is what stops a second read and a second error line
    // for the same path.
    cache[assetPath] = data;
    return data;
}

}  // namespace engine
