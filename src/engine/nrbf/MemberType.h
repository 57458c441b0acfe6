#pragma once
#include <cstdint>
#include <string>

#include "engine/nrbf/Primitive.h"

namespace engine::nrbf {

// How a member (or an array's elements) is declared, with its wire numbers.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The declared type of a member: the kind, plus the primitive for Primitive and
// PrimitiveArray, the type name for SystemClass and Class, and the library name for Class.
struct MemberType {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Int32;
    std::string className;
    std::string library;

    static MemberType Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Int32, {}, {}}; }
    static MemberType Object() { return {BinaryType::Object, PrimitiveType::Int32, {}, {}}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(name), {}};
    }
    static MemberType Class(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Int32, std::move(name), std::move(library)};
    }

    bool operator==(const MemberType&) const = default;
};

}  // namespace engine::nrbf
