/*
 * Appends the kinds of primitive that Value does not write in line, by visiting the variant and
 * turning each alternative into fixed-size little-endian integers or a length-prefixed string
 * through U8, Put and String.
 */
#include "engine/nrbf/ByteWriter.h"

#include <bit>

namespace engine::nrbf {

namespace {
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;
}  // namespace

void ByteWriter::OtherValue(const Primitive& value) {
    // The generic lambda takes each remaining integer kind at its own width, without conversion;
    // where a named type fits exactly, its non-template lambda wins over the generic one.
    std::visit(Overload{
                   [&](bool v) { U8(v ? 1 : 0); },
                   [&](Char c) {
                       // UTF-8 of one code unit: at most three bytes.
                       std::uint32_t u = c.unit;
                       if (u < 0x80) {
                           U8(static_cast<std::uint8_t>(u));
                       } else if (u < 0x800) {
                           U8(static_cast<std::uint8_t>(0xC0 | (u >> 6)));
                           U8(static_cast<std::uint8_t>(0x80 | (u & 0x3F)));
                       } else {
                           // For example, 0x20AC goes out as E2 82 AC: the top four bits, then
                           // six, then six.
                           U8(static_cast<std::uint8_t>(0xE0 | (u >> 12)));
                           U8(static_cast<std::uint8_t>(0x80 | ((u >> 6) & 0x3F)));
                           U8(static_cast<std::uint8_t>(0x80 | (u & 0x3F)));
                       }
                   },
                   [&](const Decimal& d) { String(d.Text()); },
                   [&](double v) { Put(std::bit_cast<std::uint64_t>(v)); },
                   [&](float v) { Put(std::bit_cast<std::uint32_t>(v)); },
                   [&](TimeSpan t) { Put(t.ticks); },
                   [&](DateTime d) { Put(d.raw); },
                   [&](auto integer) { Put(integer); },
               },
               value);
}

}  // namespace engine::nrbf
