/*
 * Turns JSON number lists and colour strings into runs of floats, and resolves object paths for
 * references once a prefab tree is built.
 */
#include "engine/data/FieldCodec.h"

#include <charconv>

namespace engine {

bool LoadFloats(const Json& j, float* out, std::size_t n, LoadContext& ctx) {
    if (!j.is_array() || j.size() != n)
        return ctx.Fail("expected a list of " + std::to_string(n) + " numbers");
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return ctx.Fail("expected a list of numbers");
        // Elements are written as they pass, so a failure part-way leaves the earlier ones
        // changed.
        if (!FieldCodec<float>::Load(j[i], out[i], ctx)) return false;
    }
    return true;
}

bool FieldCodec<Color>::Load(const Json& j, Color& c, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float v[4] = {1, 1, 1, 1};
            // One pass per pair of digits: "#FF8000" takes three and gives 1, 128/255 and 0,
            // leaving alpha at 1; nine characters take a fourth pass for alpha.
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                unsigned byte = 0;
                auto [p, ec] =
                    std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, byte, 16);
                // from_chars stops at the first character that is not hex, so "1G" parses as 1 and
                // only the end check rejects it.
                if (ec != std::errc() || p != s.data() + 3 + i * 2)
                    return ctx.Fail("bad colour '" + s + "'");
                v[i] = static_cast<float>(byte) / 255.f;
            }
            c = {v[0], v[1], v[2], v[3]};
            return true;
        }
        return ctx.Fail("bad colour '" + s + "'");
    }
    if (j.is_array() && j.size() == 3) {
        c.a = 1;
        return LoadFloats(j, &c.r, 3, ctx);
    }
    return LoadFloats(j, &c.r, 4, ctx);
}

GameObject* FindByPath(GameObject& root, std::string_view path) {
    if (path.empty() || path == ".") return &root;
    Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace engine
