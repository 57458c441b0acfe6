/*
 * Links the binary form of primitive values to their wire form: the kind of a value, the bytes
 * that name a kind, the fewest bytes a kind takes, and decimals to and from text. TypeOf needs the
 * table below to follow the variant's order; the static_assert checks only the count. Both decimal
 * conversions work in a 128-bit integer, stored split into low and high.
 */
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

std::size_t MinimumSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Double:
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // One-byte kinds, and Char and Decimal, whose length varies, so that one is only a lower
        // bound for them.
        default:
            return 1;
    }
}

std::optional<Decimal> Decimal::FromText(std::string_view text) {
    constexpr unsigned __int128 kLimit = static_cast<unsigned __int128>(1) << 96;
    Decimal d;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    // Refuses "", "-", ".5" and "007"; "0.5" passes because a point follows its zero.
    if (!digit(i) || (text[i] == '0' && digit(i + 1))) return std::nullopt;
    unsigned __int128 m = 0;
    bool fraction = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !fraction && digit(i + 1)) {
            fraction = true;
            continue;
        }
        if (!digit(i)) return std::nullopt;
        m = m * 10 + static_cast<unsigned>(text[i] - '0');
        // m was below 2^96 before this digit, so ten times it plus nine still fits in 128 bits and
        // the comparison sees the true value.
        if (m >= kLimit) return std::nullopt;
        if (fraction && ++d.scale > 28) return std::nullopt;
    }
    d.low = static_cast<std::uint64_t>(m);
    d.high = static_cast<std::uint32_t>(m >> 64);
    return d;
}

std::string Decimal::Text() const {
    unsigned __int128 m = (static_cast<unsigned __int128>(high) << 64) | low;
    std::string digits;
    // Collects digits lowest first, at least one even for zero. With magnitude 5 and scale 2 they
    // are padded to three, and the loop below writes them backwards as "0.05".
    do {
        digits.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
        m /= 10;
    } while (m != 0);
    while (digits.size() <= scale) digits.push_back('0');
    std::string text = negative ? "-" : "";
    for (std::size_t k = digits.size(); k-- > 0;) {
        text.push_back(digits[k]);
        if (k == scale && scale > 0) text.push_back('.');
    }
    return text;
}

}  // namespace engine::nrbf
