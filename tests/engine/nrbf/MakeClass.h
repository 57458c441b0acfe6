#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/nrbf/ClassObject.h"

namespace engine::nrbf::testing {

struct Field {
    std::string name;
    MemberType type;
    Value value;
};

inline Field Prim(std::string name, Primitive p) {
    return {std::move(name), MemberType::Of(TypeOf(p)), p};
}

// An instance with a layout of its own, made from its fields.
inline ClassObject MakeClass(std::string name, std::string library, std::vector<Field> fields,
                             bool valueType = false) {
    auto layout = std::make_shared<ClassLayout>();
    layout->name = std::move(name);
    layout->library = std::move(library);
    ClassObject c{nullptr, {}, valueType};
    for (Field& f : fields) {
        layout->memberNames.push_back(std::move(f.name));
        layout->memberTypes.push_back(std::move(f.type));
        c.values.push_back(f.value);
    }
    c.layout = std::move(layout);
    return c;
}

// A class instance with its layout unpacked, for tests that edit records.
struct OpenClass {
    std::string name;
    std::string library;
    std::vector<Field> members;
};

inline OpenClass Open(const ClassObject& c) {
    OpenClass open{c.name(), c.library(), {}};
    for (std::size_t i = 0; i < c.values.size(); ++i)
        open.members.push_back({c.layout->memberNames[i], c.layout->memberTypes[i], c.values[i]});
    return open;
}

}  // namespace engine::nrbf::testing
