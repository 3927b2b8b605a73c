#pragma once
// NrbfWriter: appends the records of one binary object-graph stream to a byte buffer, little-endian,
// every string length-prefixed with a 7-bit variable-length byte count. It knows the record layouts
// and the member layouts of NrbfSchema; choosing object ids and the record order is the caller's job.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "savefile/NrbfSchema.h"

namespace QEN {

class NrbfWriter {
public:
    explicit NrbfWriter(std::string_view libraryName = NRBF_LIBRARY_NAME, size_t reserveBytes = 0);

    void Header(int32_t rootId);
    void Library(int32_t libraryId);
    // Class metadata and member types of `cls` (a root or an enumeration); member values follow.
    void ClassWithMembersAndTypes(int32_t objectId, NrbfClass cls, int32_t libraryId);
    // The same for a list class, which belongs to the platform's class library.
    void SystemClassWithMembersAndTypes(int32_t objectId, NrbfClass listClass, int32_t libraryId);
    void ClassWithId(int32_t objectId, int32_t metadataId);
    void MemberReference(int32_t idRef);
    // A one-dimensional array of an enumeration; `length` inline enumeration values follow.
    void BinaryArray(int32_t objectId, int32_t length, NrbfClass enumClass, int32_t libraryId);
    void ArraySinglePrimitiveInt32(int32_t objectId, std::span<const int32_t> values);
    void MessageEnd();

    void Int32(int32_t value);
    void Boolean(bool value);

    std::vector<uint8_t> Take() { return std::move(bytes); }

private:
    void Byte(uint8_t value) { bytes.push_back(value); }
    void String(std::string_view text);
    void ClassInfo(int32_t objectId, std::string_view name, NrbfClass cls);
    void MemberTypeInfo(NrbfClass cls, int32_t libraryId);

    std::string library;
    std::vector<uint8_t> bytes;
};

}  // namespace QEN
