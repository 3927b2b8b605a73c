/*
 * Appends the records of a save stream to one growing byte buffer, taking class names and member
 * layouts from the schema table. Small helpers encode integers, flags and strings, and the record
 * methods combine them. The caller supplies object and library ids and the record order: Header
 * first, then Library before the classes that use its id, and MessageEnd last. Class records hold
 * only the description, so the caller must append the member values right after them, in schema
 * order.
 */
#include "savefile/NrbfWriter.h"

namespace QEN {

// The reserve is only a capacity hint that saves reallocations; the buffer still grows past it.
NrbfWriter::NrbfWriter(std::string_view libraryName, size_t reserveBytes) : library(libraryName) {
    bytes.reserve(reserveBytes);
}

// Shifting an unsigned copy fixes the order as little-endian on any host: 258 becomes 02 01 00 00,
// and -1 becomes four FF bytes.
void NrbfWriter::Int32(int32_t value) {
    const auto u = static_cast<uint32_t>(value);
    const uint8_t le[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                           static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    bytes.insert(bytes.end(), le, le + 4);
}

void NrbfWriter::Boolean(bool value) {
    Byte(value ? 1 : 0);
}

// The byte length goes first, seven bits at a time from the low end, with the high bit set while
// more follow. A length of 200 is written as C8 01. The do-while makes an empty string still write
// its single zero byte.
void NrbfWriter::String(std::string_view text) {
    size_t length = text.size();
    do {
        const auto low = static_cast<uint8_t>(length & 0x7F);
        length >>= 7;
        Byte(length != 0 ? static_cast<uint8_t>(low | 0x80) : low);
    } while (length != 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void NrbfWriter::Header(int32_t rootId) {
    Byte(static_cast<uint8_t>(NrbfRecord::SERIALIZATION_HEADER));
    Int32(rootId);
    Int32(-1);  // header id
    Int32(1);   // major version
    Int32(0);   // minor version
}

void NrbfWriter::Library(int32_t libraryId) {
    Byte(static_cast<uint8_t>(NrbfRecord::BINARY_LIBRARY));
    Int32(libraryId);
    String(library);
}

// The name is passed in because a list's schema holds only its element name, not the full class
// name.
void NrbfWriter::ClassInfo(int32_t objectId, std::string_view name, NrbfClass cls) {
    const NrbfClassSchema& schema = NrbfSchemaOf(cls);
    Int32(objectId);
    String(name);
    Int32(static_cast<int32_t>(schema.members.size()));
    for (const NrbfMember& member : schema.members)
        String(member.name);
}

// Two passes are needed because the format puts the type codes of all members before any of their
// details. For the ElementStatus list the first pass writes 04 00 00; the second writes
// "ElementStatus[]" with the library id, then 08 and 08.
void NrbfWriter::MemberTypeInfo(NrbfClass cls, int32_t libraryId) {
    const NrbfClassSchema& schema = NrbfSchemaOf(cls);
    for (const NrbfMember& member : schema.members) {
        NrbfBinaryType type = NrbfBinaryType::PRIMITIVE;
        switch (member.kind) {
            case NrbfMemberKind::INT32:
            case NrbfMemberKind::BOOLEAN:
                type = NrbfBinaryType::PRIMITIVE;
                break;
            case NrbfMemberKind::ENUM:
            case NrbfMemberKind::ENUM_ARRAY:
                type = NrbfBinaryType::CLASS;
                break;
            case NrbfMemberKind::LIST:
                type = NrbfBinaryType::SYSTEM_CLASS;
                break;
            case NrbfMemberKind::INT32_ARRAY:
                type = NrbfBinaryType::PRIMITIVE_ARRAY;
                break;
        }
        Byte(static_cast<uint8_t>(type));
    }
    for (const NrbfMember& member : schema.members) {
        switch (member.kind) {
            case NrbfMemberKind::INT32:
            case NrbfMemberKind::INT32_ARRAY:
                Byte(static_cast<uint8_t>(NrbfPrimitive::INT32));
                break;
            case NrbfMemberKind::BOOLEAN:
                Byte(static_cast<uint8_t>(NrbfPrimitive::BOOLEAN));
                break;
            case NrbfMemberKind::ENUM:
                String(NrbfSchemaOf(member.target).name);
                Int32(libraryId);
                break;
            case NrbfMemberKind::ENUM_ARRAY:
                String(NrbfArrayTypeName(member.target));
                Int32(libraryId);
                break;
            // A system class is identified by name alone, so no library id follows.
            case NrbfMemberKind::LIST:
                String(NrbfClassName(member.target, library));
                break;
        }
    }
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, NrbfClass cls, int32_t libraryId) {
    Byte(static_cast<uint8_t>(NrbfRecord::CLASS_WITH_MEMBERS_AND_TYPES));
    ClassInfo(objectId, NrbfClassName(cls, library), cls);
    MemberTypeInfo(cls, libraryId);
    // The library id closes the record, after the member types; a reader expects the first member
    // value next.
    Int32(libraryId);
}

// Differs from the method above in having no closing library id. The parameter is still needed for
// the enumeration array inside the list; for INT32_LIST it goes unused.
void NrbfWriter::SystemClassWithMembersAndTypes(int32_t objectId, NrbfClass listClass, int32_t libraryId) {
    Byte(static_cast<uint8_t>(NrbfRecord::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES));
    ClassInfo(objectId, NrbfClassName(listClass, library), listClass);
    MemberTypeInfo(listClass, libraryId);
}

// Reuses the layout of an earlier class record, whose object id is metadataId, so names and types
// are not repeated. That record must already be in the stream.
void NrbfWriter::ClassWithId(int32_t objectId, int32_t metadataId) {
    Byte(static_cast<uint8_t>(NrbfRecord::CLASS_WITH_ID));
    Int32(objectId);
    Int32(metadataId);
}

void NrbfWriter::MemberReference(int32_t idRef) {
    Byte(static_cast<uint8_t>(NrbfRecord::MEMBER_REFERENCE));
    Int32(idRef);
}

// Writes only the array's description: the caller must append exactly `length` elements
// afterwards. The type name is that of one element, without the "[]" used in member types.
void NrbfWriter::BinaryArray(int32_t objectId, int32_t length, NrbfClass enumClass, int32_t libraryId) {
    Byte(static_cast<uint8_t>(NrbfRecord::BINARY_ARRAY));
    Int32(objectId);
    Byte(NRBF_BINARY_ARRAY_SINGLE);
    Int32(1);  // rank
    Int32(length);
    Byte(static_cast<uint8_t>(NrbfBinaryType::CLASS));
    String(NrbfSchemaOf(enumClass).name);
    Int32(libraryId);
}

// Unlike BinaryArray, this record is complete, since primitive elements are stored as bare values
// with no record of their own.
void NrbfWriter::ArraySinglePrimitiveInt32(int32_t objectId, std::span<const int32_t> values) {
    Byte(static_cast<uint8_t>(NrbfRecord::ARRAY_SINGLE_PRIMITIVE));
    Int32(objectId);
    Int32(static_cast<int32_t>(values.size()));
    Byte(static_cast<uint8_t>(NrbfPrimitive::INT32));
    for (int32_t v : values)
        Int32(v);
}

void NrbfWriter::MessageEnd() {
    Byte(static_cast<uint8_t>(NrbfRecord::MESSAGE_END));
}

}  // namespace QEN
