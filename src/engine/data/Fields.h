#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/FieldCodec.h"

namespace engine {

// The one table of a type's fields: name, member and codec. The same table loads the
// type from a prefab, copies it in Instantiate and reports unknown or ill-typed fields.
// Base classes describe themselves with a template so derived types can reuse them:
//   template <class O> static void Describe(Fields<O>& f) { f("speed", &Base::speed); }
template <class Owner>
class Fields {
public:
    struct Entry {
        std::string name;
        std::function<bool(const Json&, Owner&, LoadContext&)> load;
        std::function<void(const Owner&, Owner&, CopyContext&)> copy;
    };

    template <class V, class B>
    requires std::is_base_of_v<B, Owner> Fields& operator()(std::string name, V B::*member) {
        entries_.push_back({std::move(name),
                            [member](const Json& j, Owner& o, LoadContext& c) {
                                return FieldCodec<V>::Load(j, o.*member, c);
                            },
                            [member](const Owner& s, Owner& d, CopyContext& c) {
                                CopyField(s.*member, d.*member, c);
                            }});
        return *this;
    }

    const std::vector<Entry>& Entries() const { return entries_; }
    const Entry* Find(std::string_view name) const {
        for (auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }

    // Loads every key of `j` except the `reserved` ones; an unknown key is an error.
    bool LoadObject(const Json& j, Owner& o, LoadContext& ctx,
                    std::initializer_list<std::string_view> reserved = {}) const {
        if (!j.is_object()) return ctx.Fail("expected an object");
        const std::string base = ctx.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
            ctx.field = base.empty() ? key : base + "." + key;
            const Entry* e = Find(key);
            if (!e) return ctx.Fail("unknown field");
            if (!e->load(it.value(), o, ctx)) return false;
        }
        ctx.field = base;
        return true;
    }

    void CopyAll(const Owner& src, Owner& dst, CopyContext& ctx) const {
        for (auto& e : entries_) e.copy(src, dst, ctx);
    }

private:
    std::vector<Entry> entries_;
};

// The field table of a described type, built once.
template <class T>
const Fields<T>& FieldsOf() {
    static const Fields<T> table = [] {
        Fields<T> f;
        if constexpr (DescribedRecord<T>) T::Describe(f);
        return f;
    }();
    return table;
}

template <DescribedRecord V>
struct FieldCodec<V> {
    static bool Load(const Json& j, V& out, LoadContext& ctx) {
        return FieldsOf<V>().LoadObject(j, out, ctx);
    }
    static void Copy(const V& src, V& dst, CopyContext& ctx) {
        dst = src;
        FieldsOf<V>().CopyAll(src, dst, ctx);
    }
};

}  // namespace engine
