/*
 * Chooses at compile time how a field is read from JSON and copied between object trees, with
 * lists and shared records recursing into the codec of what they hold. Loaders report trouble
 * through LoadContext::Fail and return false, which stops the callers above; the target may be
 * partly written by then. References take two steps: loading queues a fixup to run once the whole
 * tree exists, and copying consults the maps in CopyContext, which must be filled before any
 * reference is copied.
 */
#pragma once
#include <array>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/LoadContext.h"

namespace engine {

using Json = nlohmann::json;

// Names of an enumeration's values for prefab files. Specialise with
//   static constexpr std::array<std::pair<std::string_view, E>, N> values{...};
// Without one, the enumeration loads from its integer value only.
template <class E>
struct EnumNames;

// The name `value` has in its enumeration's table; empty when it has none.
template <class E>
std::string_view EnumName(E value) {
    // The first match wins, so of two names for one value the earlier in the table is reported.
    for (const auto& [name, v] : EnumNames<E>::values)
        if (v == value) return name;
    return {};
}

// EnumName for logs and analytics: a value outside the table shows its number.
template <class E>
std::string EnumLabel(E value) {
    const std::string_view name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<std::underlying_type_t<E>>(value))
                        : std::string(name);
}

template <class Owner>
class Fields;

// How one field type loads from JSON and copies between trees. Specialised below for the
// types components use; records with a static Describe(Fields<R>&) load field by field.
template <class V>
struct FieldCodec;

// Holds for a type whose Describe accepts its own Fields table; this is what selects the
// field-by-field codec in Fields.h.
template <class V>
concept DescribedRecord = requires(Fields<V>& f) {
    V::Describe(f);
};

// Copy is optional in a codec. Types without one, such as bool or Vec2, are simply assigned;
// lists, shared records and references define it, because assignment would leave references and
// shared records pointing into the original tree.
template <class V>
void CopyField(const V& src, V& dst, CopyContext& ctx) {
    if constexpr (requires { FieldCodec<V>::Copy(src, dst, ctx); })
        FieldCodec<V>::Copy(src, dst, ctx);
    else
        dst = src;
}

template <>
struct FieldCodec<bool> {
    static bool Load(const Json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) return ctx.Fail("expected true or false");
        out = j.get<bool>();
        return true;
    }
};

// Checks the range before narrowing, since the cast alone would change the value: 300 for a
// std::uint8_t exceeds 255 and fails, and -1 falls below its minimum of 0. bool is excluded
// because it has its own codec.
template <class V>
requires(std::is_integral_v<V> && !std::is_same_v<V, bool>) struct FieldCodec<V> {
    static bool Load(const Json& j, V& out, LoadContext& ctx) {
        if (!j.is_number_integer()) return ctx.Fail("expected a whole number");
        using L = std::numeric_limits<V>;
        // Parsed integers that are not negative are stored as unsigned 64-bit; reading one above
        // the int64 maximum as signed would turn it negative.
        if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(L::max())) return ctx.Fail("number out of range");
            out = static_cast<V>(v);
            return true;
        }
        auto v = j.get<std::int64_t>();
        // A positive value can still be stored as signed when the Json was built in code. It is
        // compared as unsigned because the maximum of std::uint64_t, cast to signed, would become
        // -1 and reject everything positive.
        if (v < static_cast<std::int64_t>(L::min()) ||
            (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max())))
            return ctx.Fail("number out of range");
        out = static_cast<V>(v);
        return true;
    }
};

template <class V>
requires std::is_floating_point_v<V>
struct FieldCodec<V> {
    static bool Load(const Json& j, V& out, LoadContext& ctx) {
        if (!j.is_number()) return ctx.Fail("expected a number");
        // A value beyond the type's range would not survive the conversion.
        const double v = j.get<double>();
        // For a float field 1e39 fails here, as the largest float is about 3.4e38.
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<V>::max()))
            return ctx.Fail("number out of range");
        out = static_cast<V>(v);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Load(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Fail("expected a string");
        out = j.get<std::string>();
        return true;
    }
};

// `out` is the first of `n` floats in a row. The vector and colour codecs pass the address of
// their first component, so those types must keep their components adjacent and in list order.
bool LoadFloats(const Json& j, float* out, std::size_t n, LoadContext& ctx);

template <>
struct FieldCodec<Vec2> {
    static bool Load(const Json& j, Vec2& v, LoadContext& c) { return LoadFloats(j, &v.x, 2, c); }
};
template <>
struct FieldCodec<Vec3> {
    static bool Load(const Json& j, Vec3& v, LoadContext& c) { return LoadFloats(j, &v.x, 3, c); }
};
template <>
struct FieldCodec<Color> {
    // [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static bool Load(const Json& j, Color& c, LoadContext& ctx);
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static bool Load(const Json& j, E& out, LoadContext& ctx) {
        using U = std::underlying_type_t<E>;
        // A number is checked against the underlying type only; one that has no name in the table
        // is still accepted.
        if (j.is_number_integer()) {
            U raw{};
            if (!FieldCodec<U>::Load(j, raw, ctx)) return false;
            out = static_cast<E>(raw);
            return true;
        }
        // Tested at compile time, because an enumeration without a table has no `values` to refer
        // to.
        if constexpr (requires { EnumNames<E>::values; }) {
            if (j.is_string()) {
                for (auto& [name, value] : EnumNames<E>::values)
                    if (name == j.get<std::string>()) {
                        out = value;
                        return true;
                    }
                return ctx.Fail("unknown value '" + j.get<std::string>() + "'");
            }
            return ctx.Fail("expected a value name or number");
        }
        return ctx.Fail("expected a number");
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Load(const Json& j, std::vector<V>& out, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Fail("expected a list");
        // Emptied first so that resize gives fresh default elements; otherwise fields the JSON
        // omits would keep values from before.
        out.clear();
        // Sized once, before any element loads: a reference inside an element leaves its address
        // in a fixup, and a later reallocation would make that address dangle.
        out.resize(j.size());
        const std::string field = ctx.field;
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Rebuilt from the saved name each time, so entry 2 of "points" reports as "points[2]"
            // and anything nested extends that.
            ctx.field = field + "[" + std::to_string(i) + "]";
            if (!FieldCodec<V>::Load(j[i], out[i], ctx)) return false;
        }
        ctx.field = field;
        return true;
    }
    static void Copy(const std::vector<V>& src, std::vector<V>& dst, CopyContext& ctx) {
        dst.resize(src.size());
        // Element by element, so that references and shared records inside the list get their own
        // copy rules.
        for (std::size_t i = 0; i < src.size(); ++i) CopyField(src[i], dst[i], ctx);
    }
};

// Shared records (lists whose entries travel by reference) load and copy as new records.
template <class V>
struct FieldCodec<std::shared_ptr<V>> {
    static bool Load(const Json& j, std::shared_ptr<V>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        // Made before its fields load, so the addresses that fixups keep belong to the final
        // record.
        out = std::make_shared<V>();
        return FieldCodec<V>::Load(j, *out, ctx);
    }
    static void Copy(const std::shared_ptr<V>& src, std::shared_ptr<V>& dst, CopyContext& ctx) {
        if (!src) {
            dst.reset();
            return;
        }
        // Each pointer gets a new record: two pointers to one record in the original end up with a
        // record each in the copy.
        dst = std::make_shared<V>();
        CopyField(*src, *dst, ctx);
    }
};

// The object at `path` below `root` ("" names the root itself).
GameObject* FindByPath(GameObject& root, std::string_view path);

// A reference loads from the path of its target inside the same file and, when a tree
// is copied, follows the copy if its target was inside that tree.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Load(const Json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.Reset();
            return true;
        }
        if (!j.is_string()) return ctx.Fail("expected the path of an object in this file");
        // The target may not be loaded yet, so the lookup waits. The lambda keeps the address of
        // `out`, which must stay in place until the fixups run, and its own copies of the object
        // path and field: the context has moved on by then, and an error must still name this
        // reference.
        ctx.fixups.push_back([&out, path = j.get<std::string>(), objectPath = ctx.objectPath,
                              field = ctx.field](LoadContext& c) {
            c.objectPath = objectPath;
            c.field = field;
            GameObject* target = c.root ? FindByPath(*c.root, path) : nullptr;
            if (!target) return c.Fail("no object at path '" + path + "' in this file");
            T* resolved = Resolve(*target);
            if (!resolved) return c.Fail("the object at '" + path + "' has no such component");
            out.Reset(resolved);
            return true;
        });
        return true;
    }
    // An empty source empties the copy, a target outside the copied tree is kept, and a target
    // inside it is replaced by its counterpart. Every object of the tree must already be in
    // ctx.copies, or an inner target would pass for an outer one.
    static void Copy(const Ref<T>& src, Ref<T>& dst, CopyContext& ctx) {
        T* target = src.Get();
        if (!target) {
            dst.Reset();
            return;
        }
        const GameObject* owner = OwnerOf(*target);
        auto it = ctx.copies.find(owner);
        if (it == ctx.copies.end()) {
            dst = src;
            return;
        }
        if constexpr (std::is_base_of_v<GameObject, T>) {
            dst.Reset(it->second);
        } else {
            // Positions do not match on an object where a component was left out: with A, B, C and
            // B left out, C has index 2 but its copy has index 1. Such objects are listed by
            // component, and a null entry empties the reference.
            if (auto listed = ctx.componentCopies.find(target);
                listed != ctx.componentCopies.end()) {
                dst.Reset(listed->second ? dynamic_cast<T*>(listed->second) : nullptr);
                return;
            }
            // Nothing was left out here, so the copy sits at the same index. An index out of range
            // or a component of another type gives an empty reference.
            int index = owner->ComponentIndex(*target);
            auto& comps = it->second->Components();
            dst.Reset(index >= 0 && index < static_cast<int>(comps.size())
                          ? dynamic_cast<T*>(comps[static_cast<std::size_t>(index)].get())
                          : nullptr);
        }
    }

private:
    // Picks what a path means for this type of reference. Only Transform itself takes the second
    // branch; a derived kind goes through GetComponent and may be absent, which fails the load.
    static T* Resolve(GameObject& g) {
        if constexpr (std::is_base_of_v<GameObject, T>)
            return &g;
        else if constexpr (std::is_same_v<T, Transform>)
            return &g.transform();
        else
            return g.GetComponent<T>();
    }
    static const GameObject* OwnerOf(const T& t) {
        if constexpr (std::is_base_of_v<GameObject, T>)
            return &t;
        else
            return &t.gameObject();
    }
};

}  // namespace engine
