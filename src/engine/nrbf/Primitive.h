#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine::nrbf {

// The primitive kinds of the format, with their wire numbers (4 is unused).
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// One UTF-16 code unit, stored on the wire as its UTF-8 form.
struct Char {
    char16_t unit = 0;
    bool operator==(const Char&) const = default;
};
// A .NET decimal: a 96-bit magnitude scaled down by a power of ten (0 to 28), and a sign.
// The format stores it as invariant text ("-12.50"); FromText takes exactly the texts
// .NET writes and Text gives them back unchanged. Kept binary so that Primitive (and so
// Value) stays small and trivially copyable.
struct Decimal {
    std::uint64_t low = 0;
    std::uint32_t high = 0;
    std::uint8_t scale = 0;
    bool negative = false;

    // None for anything but an optional '-', digits without leading zeros, and an
    // optional fraction of 1 to 28 digits, within 96 bits.
    static std::optional<Decimal> FromText(std::string_view text);
    std::string Text() const;
    bool operator==(const Decimal&) const = default;
};
struct TimeSpan {
    std::int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};
// Ticks in the low 62 bits and the kind in the top two, exactly as stored.
struct DateTime {
    std::uint64_t raw = 0;
    bool operator==(const DateTime&) const = default;
};

// A primitive value; the alternative is its type.
using Primitive = std::variant<bool, std::uint8_t, Char, Decimal, double, std::int16_t,
                               std::int32_t, std::int64_t, std::int8_t, float, TimeSpan, DateTime,
                               std::uint16_t, std::uint32_t, std::uint64_t>;

static_assert(std::is_trivially_copyable_v<Primitive>);

PrimitiveType TypeOf(const Primitive& value);
// Whether a wire byte names a primitive kind a value can have.
bool IsPrimitiveType(std::uint8_t wire);
// The fewest bytes a bare value of that type takes.
std::size_t MinimumSize(PrimitiveType type);

}  // namespace engine::nrbf
