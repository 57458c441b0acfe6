/*
 * Decodes little-endian numbers, UTF-8 text and typed primitives by moving pos_ through a byte
 * buffer. Reads check the bytes left before they touch the buffer, and bad input throws
 * FormatError with an offset. OtherValue picks the width for a type, and U64 gathers the bytes. A
 * throw can leave pos_ in the middle of a value, so reading cannot simply go on after one. The
 * buffer must outlive the reader and the views StringView returns.
 */
#include "engine/nrbf/ByteReader.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>

namespace engine::nrbf {

namespace {

// Length of the UTF-8 sequence at s[i], or 0 when it is not a valid, shortest-form
// encoding of a scalar value.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    // Does not check the end itself: b(k) past the first byte is read only after cont(k) has found
    // it in range.
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    auto cont = [&](std::size_t k) { return i + k < s.size() && (b(k) & 0xC0) == 0x80; };
    unsigned char c = b(0);
    if (c < 0x80) return 1;
    // C0 and C1 are left out because they could only encode values below 0x80, which fit one byte.
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    // The second byte narrows the range: E0 9F BF would be U+07FF, which fits two bytes, and ED A0
    // 80 would be U+D800.
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(1) || !cont(2)) return 0;
        if (c == 0xE0 && b(1) < 0xA0) return 0;   // overlong
        if (c == 0xED && b(1) >= 0xA0) return 0;  // surrogate
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(1) || !cont(2) || !cont(3)) return 0;
        if (c == 0xF0 && b(1) < 0x90) return 0;   // overlong
        if (c == 0xF4 && b(1) >= 0x90) return 0;  // past U+10FFFF
        return 4;
    }
    return 0;
}

// How many bytes from the start are ASCII, in steps of eight; the caller checks the rest.
std::size_t AsciiPrefix(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        // The mask holds the top bit of each byte, so byte order does not matter. The result is a
        // multiple of eight: for 20 ASCII bytes it is 16, and the last four are left to the
        // caller.
        if (word & 0x8080808080808080ull) break;
    }
    return i;
}

}  // namespace

void ByteReader::Truncated() const {
    // Gives the end of the buffer, not the place where the failed read began.
    throw FormatError(fmt::format("unexpected end of data at offset {}", bytes_.size()));
}

void ByteReader::Need(std::size_t n) const {
    // Compares with the bytes left instead of adding to pos_, so a huge `n` cannot wrap around.
    if (n > remaining()) Truncated();
}

bool ByteReader::Boolean() {
    std::uint8_t b = U8();
    if (b > 1) throw FormatError(fmt::format("bad boolean at offset {}", pos_ - 1));
    return b == 1;
}

void ByteReader::NeedItems(std::int64_t count, std::size_t minBytes) const {
    if (count < 0) throw FormatError(fmt::format("negative count {} at offset {}", count, pos_));
    // Dividing avoids the overflow that count * minBytes could have; minBytes must not be 0. With
    // 10 bytes left and 4 per item, 10 / 4 = 2, so a count of 3 is refused.
    if (static_cast<std::uint64_t>(count) > remaining() / minBytes)
        throw FormatError(
            fmt::format("count {} at offset {} is more than the data left", count, pos_));
}

std::uint64_t ByteReader::U64(int bytes) {
    Need(static_cast<std::size_t>(bytes));
    std::uint64_t v = 0;
    // The lowest byte comes first: 34 12 gives 0x1234. `bytes` must be at most 8, or the shift
    // would pass the width of the result.
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[pos_++])) << (8 * i);
    return v;
}

std::string_view ByteReader::StringView() {
    std::size_t start = pos_;
    std::uint32_t length = 0;
    // The length comes in groups of seven bits, lowest first, with the top bit meaning that more
    // follow: AC 02 is 0x2C + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        std::uint8_t b = U8();
        // The fifth byte may add only three bits, which caps the length at 0x7FFFFFFF. The test
        // also refuses a set top bit, so the loop ends here at the latest.
        if (shift == 28 && b > 0x07)
            throw FormatError(fmt::format("bad string length at offset {}", start));
        length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    // Needed before substr, which would silently cut the text short at the end of the buffer.
    if (length > remaining())
        throw FormatError(
            fmt::format("string length {} at offset {} is more than the data left", length, start));
    std::string_view text = bytes_.substr(pos_, length);
    // Names, ids and most texts are plain ASCII: eight bytes are checked at a time until
    // the first that is not.
    std::size_t i = AsciiPrefix(text);
    while (i < text.size()) {
        std::size_t n = Utf8Length(text, i);
        if (n == 0) throw FormatError(fmt::format("string at offset {} is not valid UTF-8", start));
        i += n;
    }
    pos_ += length;
    return text;
}

Char ByteReader::ReadChar() {
    // One UTF-16 unit as UTF-8: one to three bytes; lone surrogates are kept as they are.
    std::size_t start = pos_;
    std::uint8_t c = U8();
    auto cont = [&] {
        std::uint8_t b = U8();
        if ((b & 0xC0) != 0x80) throw FormatError(fmt::format("bad character at offset {}", start));
        return static_cast<std::uint32_t>(b & 0x3F);
    };
    std::uint32_t u;
    if (c < 0x80) {
        u = c;
    } else if (c >= 0xC2 && c <= 0xDF) {
        // C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        u = (static_cast<std::uint32_t>(c & 0x1F) << 6) | cont();
    } else if (c >= 0xE0 && c <= 0xEF) {
        // The two continuation bytes are read in separate statements because the operands of |
        // have no fixed order of evaluation.
        u = (static_cast<std::uint32_t>(c & 0x0F) << 12);
        u |= cont() << 6;
        u |= cont();
        // Below 0x800 a shorter form exists, so E0 80 80 is refused. The largest value, 0xFFFF,
        // still fits char16_t.
        if (u < 0x800) throw FormatError(fmt::format("bad character at offset {}", start));
    } else {
        throw FormatError(fmt::format("bad character at offset {}", start));
    }
    return Char{static_cast<char16_t>(u)};
}

Primitive ByteReader::OtherValue(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return Boolean();
        case PrimitiveType::Byte:
            return static_cast<std::uint8_t>(U64(1));
        // The narrowing casts keep the low bits, so signed types come out in two's complement: the
        // byte FF is -1.
        case PrimitiveType::SByte:
            return static_cast<std::int8_t>(U64(1));
        case PrimitiveType::Char:
            return ReadChar();
        case PrimitiveType::Decimal: {
            // A decimal is stored as a length-prefixed text, so pos_ is already past it when the
            // parse fails.
            auto d = Decimal::FromText(String());
            if (!d) throw FormatError(fmt::format("bad decimal before offset {}", pos_));
            return *d;
        }
        case PrimitiveType::Double:
            return std::bit_cast<double>(U64(8));
        case PrimitiveType::Single:
            return std::bit_cast<float>(static_cast<std::uint32_t>(U64(4)));
        case PrimitiveType::Int16:
            return static_cast<std::int16_t>(U64(2));
        case PrimitiveType::UInt16:
            return static_cast<std::uint16_t>(U64(2));
        case PrimitiveType::Int32:
            return static_cast<std::int32_t>(U64(4));
        case PrimitiveType::UInt32:
            return static_cast<std::uint32_t>(U64(4));
        case PrimitiveType::Int64:
            return static_cast<std::int64_t>(U64(8));
        case PrimitiveType::UInt64:
            return U64(8);
        case PrimitiveType::TimeSpan:
            return TimeSpan{static_cast<std::int64_t>(U64(8))};
        case PrimitiveType::DateTime:
            return DateTime{U64(8)};
    }
    // Reached when `type` holds a number that matches no case above.
    throw FormatError(fmt::format("unknown primitive type {}", static_cast<int>(type)));
}

}  // namespace engine::nrbf
