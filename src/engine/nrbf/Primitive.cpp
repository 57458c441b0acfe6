#include "engine/nrbf/Primitive.h"

#include <array>

namespace engine::nrbf {

namespace {
// In the order of the alternatives of Primitive.
constexpr std::array kTypes = {
    PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
    PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
    PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
    PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64,
};
static_assert(kTypes.size() == std::variant_size_v<Primitive>);
}  // namespace

PrimitiveType TypeOf(const Primitive& value) {
    return kTypes[value.index()];
}

bool IsPrimitiveType(std::uint8_t wire) {
    return wire >= 1 && wire <= 16 && wire != 4;
}

}  // namespace engine::nrbf
