/*
 * Appends the records of one message to a single ByteWriter, drawing object and library ids from
 * one counter. Class and array records declare the libraries their types name before their own tag
 * goes out, because a declaration is a record itself and would otherwise land inside another. Full
 * class records are remembered by layout address, so later instances need only the first one's id.
 * Header has to come first and Finish last, as Finish takes the buffer.
 */
#include "engine/nrbf/MessageWriter.h"

namespace engine::nrbf {

void MessageWriter::Header(std::int32_t rootId) {
    Record(RecordType::SerializedStreamHeader);
    out_.I32(rootId);
    out_.I32(-1);  // header id
    out_.I32(1);   // version 1.0
    out_.I32(0);
}

// Most records name the library the last one named, mostly through the same type, so that
// answer is kept at hand and known by the name's address before its text.
std::int32_t MessageWriter::LibraryId(const std::string& name) {
    // Ids start at 1, so 0 means no library has been named yet. A match by text alone moves the
    // kept address to the new holder of the name.
    if (lastLibraryId_ != 0 && (&name == lastLibraryName_ || name == lastLibrary_)) {
        lastLibraryName_ = &name;
        return lastLibraryId_;
    }
    auto [it, added] = libraries_.try_emplace(name, 0);
    lastLibrary_ = name;
    if (added) {
        it->second = nextId_++;
        Record(RecordType::BinaryLibrary);
        out_.I32(it->second);
        out_.String(name);
    }
    lastLibraryId_ = it->second;
    lastLibraryName_ = &name;
    return it->second;
}

// Libraries must be declared before the record that names them.
void MessageWriter::DeclareLibraries(const MemberType& type) {
    if (type.kind == BinaryType::Class) LibraryId(type.library);
}

void MessageWriter::TypeInfo(const MemberType& type) {
    switch (type.kind) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray:
            out_.U8(static_cast<std::uint8_t>(type.primitive));
            break;
        case BinaryType::SystemClass:
            out_.String(type.className);
            break;
        case BinaryType::Class:
            out_.String(type.className);
            // DeclareLibraries has run by now, so this only looks the id up and writes no record
            // here.
            out_.I32(LibraryId(type.library));
            break;
        // The other kinds are fully told by their kind byte and add nothing.
        default:
            break;
    }
}

// The id of the record that first wrote this layout, `id` when this one is the first;
// either way the layout is kept at hand with it.
std::int32_t MessageWriter::FirstWritten(const ClassLayout& layout, std::int32_t id) {
    // try_emplace leaves an earlier entry as it was, so getting `id` back tells Class to write the
    // full record.
    const std::int32_t first = layouts_.try_emplace(&layout, id).first->second;
    atHand_.Keep(layout, first);
    return first;
}

void MessageWriter::FullClass(std::int32_t id, const ClassLayout& layout) {
    if (!layout.library.empty()) LibraryId(layout.library);
    for (const MemberType& t : layout.memberTypes) DeclareLibraries(t);
    Record(layout.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                  : RecordType::ClassWithMembersAndTypes);
    out_.I32(id);
    out_.String(layout.name);
    out_.I32(static_cast<std::int32_t>(layout.memberNames.size()));
    for (const std::string& n : layout.memberNames) out_.String(n);
    // The kinds of all members go first, then their extra details in a second pass over the same
    // order.
    for (const MemberType& t : layout.memberTypes) out_.U8(static_cast<std::uint8_t>(t.kind));
    for (const MemberType& t : layout.memberTypes) TypeInfo(t);
    if (!layout.library.empty()) out_.I32(LibraryId(layout.library));
}

void MessageWriter::Array(std::int32_t id, const MemberType& element, std::int32_t length) {
    DeclareLibraries(element);
    switch (element.kind) {
        case BinaryType::Primitive:
            out_.Put(Tag(RecordType::ArraySinglePrimitive), id, length,
                     static_cast<std::uint8_t>(element.primitive));
            return;
        case BinaryType::Object:
        case BinaryType::String:
            out_.Put(Tag(element.kind == BinaryType::Object ? RecordType::ArraySingleObject
                                                            : RecordType::ArraySingleString),
                     id, length);
            return;
        default:
            // Class, system class and array elements need this general record, which spells out
            // the element type after the length.
            out_.Put(Tag(RecordType::BinaryArray), id, std::uint8_t{0} /* single */,
                     std::int32_t{1} /* rank */, length, static_cast<std::uint8_t>(element.kind));
            TypeInfo(element);
            return;
    }
}

void MessageWriter::Nulls(std::size_t run) {
    // The count takes one byte up to 255 and four from 256 on, so a run of 300 costs five bytes
    // instead of 300 single nulls.
    if (run == 1) {
        Record(RecordType::ObjectNull);
    } else if (run < 256) {
        Record(RecordType::ObjectNullMultiple256);
        out_.U8(static_cast<std::uint8_t>(run));
    } else {
        Record(RecordType::ObjectNullMultiple);
        out_.I32(static_cast<std::int32_t>(run));
    }
}

void MessageWriter::Boxed(const Primitive& value) {
    Record(RecordType::MemberPrimitiveTyped);
    // The slot's declaration does not tell the primitive's type, so a reader needs this byte to
    // know how to read the value.
    out_.U8(static_cast<std::uint8_t>(TypeOf(value)));
    out_.Value(value);
}

std::string MessageWriter::Finish() {
    Record(RecordType::MessageEnd);
    return out_.Take();
}

}  // namespace engine::nrbf
