/*
 * Reads a .NET BinaryFormatter stream holding one settings, player or hints style record and
 * reduces it to plain numbers and lists. NrbfReader::Read runs a Parser over the bytes: the header
 * and records are read in file order into a flat object table, with references kept as raw ids.
 * Once MessageEnd is reached, Resolve checks those ids and the list sizes, and Extract follows
 * them from the root without checking again, so this order must be kept. Classes and members are
 * accepted only as the schema describes them, and the first failure ends the parse with its
 * reason.
 */
#include "savefile/NrbfReader.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <unordered_map>

namespace QEN {

namespace {

// Smallest encoding of one inline enumeration value: ClassWithId (9 bytes) and its Int32.
constexpr size_t MIN_INLINE_ENUM_BYTES = 13;
// Member positions inside every list class.
constexpr size_t LIST_ITEMS = 0;
// These are schema positions, the index used by Object::values, so they hold whatever order the
// file lists the members in.
constexpr size_t LIST_SIZE = 1;
constexpr size_t LIST_VERSION = 2;

// A class's member order as found in the file, mapped onto its schema.
struct Layout {
    NrbfClass cls = NrbfClass::DEFAULT_DATA;
    uint8_t count = 0;
    std::array<uint8_t, NRBF_MAX_MEMBERS> schemaIndex{};  // file position -> schema member index
};

// Inline enumeration values have no kind here: they are stored as numbers in their owner and never
// become objects of their own.
enum class ObjectKind : uint8_t { INSTANCE, ENUM_ARRAY, INT32_ARRAY };

struct Object {
    ObjectKind kind = ObjectKind::INSTANCE;
    // Int32 arrays leave the default value here, and Resolve does not compare it for them.
    NrbfClass cls = NrbfClass::DEFAULT_DATA;  // instances: the class; enumeration arrays: the element type
    std::array<int32_t, NRBF_MAX_MEMBERS> values{};  // instances: by schema index; references hold the id
    std::vector<int32_t> elements;                   // arrays
};

// What a named id stands for: an index into `objects`, or a library.
constexpr int32_t ID_LIBRARY = -1;

// Kinds whose content stands in a separate record. ReadMemberValues stores just an id for them,
// and Resolve later checks what that id names.
bool IsReference(NrbfMemberKind kind) {
    return kind == NrbfMemberKind::LIST || kind == NrbfMemberKind::ENUM_ARRAY ||
           kind == NrbfMemberKind::INT32_ARRAY;
}

// Gives the type byte a class record must carry for a member. Enumerations and their arrays share
// CLASS, so the type name that follows in the additional info is what tells them apart.
NrbfBinaryType BinaryTypeOf(NrbfMemberKind kind) {
    switch (kind) {
        case NrbfMemberKind::INT32:
        case NrbfMemberKind::BOOLEAN:
            return NrbfBinaryType::PRIMITIVE;
        case NrbfMemberKind::ENUM:
        case NrbfMemberKind::ENUM_ARRAY:
            return NrbfBinaryType::CLASS;
        case NrbfMemberKind::LIST:
            return NrbfBinaryType::SYSTEM_CLASS;
        case NrbfMemberKind::INT32_ARRAY:
            return NrbfBinaryType::PRIMITIVE_ARRAY;
    }
    return NrbfBinaryType::PRIMITIVE;
}

std::string Quoted(std::string_view text) {
    constexpr size_t MAX_SHOWN = 80;
    std::string out = "'";
    for (char c : text.substr(0, MAX_SHOWN))
        out += (c >= 0x20 && c < 0x7F) ? c : '?';
    if (text.size() > MAX_SHOWN) out += "...";
    return out + "'";
}

std::string ClassLabel(NrbfClass cls) {
    return NrbfClassName(cls, "*");
}

// One pass over one stream: records are read in order into `objects`, references are resolved once
// MessageEnd is reached. The first failure is kept in `error`, prefixed with its byte offset.
class Parser {
public:
    explicit Parser(std::span<const uint8_t> input) : bytes(input) {
        // The reserved sizes only save regrowth; streams with more entries are read just the same.
        ids.reserve(32);
        inlineIds.reserve(256);
        objects.reserve(16);
    }

    std::optional<NrbfRootValues> Run(NrbfClass expectedRoot) {
        // The short circuit matters: Resolve needs the complete object table, and Extract
        // dereferences targets that Resolve has confirmed.
        if (!ReadHeader() || !ReadRecords() || !Resolve()) return std::nullopt;
        return Extract(expectedRoot);
    }

    // Stays empty until something fails; Read moves it out after Run.
    std::string error;

private:
    // ---- primitive reads; each returns false after recording the first failure ----

    bool Fail(const std::string& reason) {
        // The first reason is kept, so a caller that fails in turn cannot replace the more exact
        // one. The offset is the read position at that moment, which is usually just past the
        // offending value.
        if (error.empty()) error = "at byte " + std::to_string(pos) + ": " + reason;
        return false;
    }
    // Cannot wrap: pos advances only after Need has confirmed that the bytes are there.
    size_t Remaining() const { return bytes.size() - pos; }
    bool Need(size_t count, const char* what) {
        // Compares with the bytes left rather than adding count to pos, so a huge length taken
        // from the file cannot overflow the test.
        if (count > Remaining()) return Fail(std::string("stream ends inside ") + what);
        return true;
    }
    bool Byte(uint8_t* out, const char* what) {
        if (!Need(1, what)) return false;
        *out = bytes[pos++];
        return true;
    }
    bool Int32(int32_t* out, const char* what) {
        if (!Need(4, what)) return false;
        // Assembled byte by byte, lowest first, so neither the host's byte order nor alignment
        // matters: 2C 01 00 00 gives 300.
        const uint32_t u = static_cast<uint32_t>(bytes[pos]) | static_cast<uint32_t>(bytes[pos + 1]) << 8 |
                           static_cast<uint32_t>(bytes[pos + 2]) << 16 |
                           static_cast<uint32_t>(bytes[pos + 3]) << 24;
        pos += 4;
        *out = static_cast<int32_t>(u);
        return true;
    }
    bool String(std::string_view* out, const char* what) {
        uint32_t length = 0;
        // The length comes in groups of 7 bits, lowest first, with the high bit set while more
        // follow: AC 02 gives 44 + (2 << 7) = 300. The resulting view points into the input and is
        // not a copy.
        for (int shift = 0;; shift += 7) {
            uint8_t b = 0;
            if (!Byte(&b, what)) return false;
            // The fifth byte has room for 3 more bits of a non-negative 32-bit length. The test
            // also refuses a set high bit there, so the loop ends after five bytes at the latest.
            if (shift == 28 && b > 0x07)
                return Fail(std::string("string length of ") + what + " is too large");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (!Need(length, what)) return false;
        *out = std::string_view(reinterpret_cast<const char*>(bytes.data() + pos), length);
        pos += length;
        return true;
    }
    bool Expect(uint8_t expected, const char* what) {
        uint8_t b = 0;
        if (!Byte(&b, what)) return false;
        // The byte is already consumed, so the reported offset is one past it.
        if (b != expected)
            return Fail(std::string(what) + " is " + std::to_string(b) + ", expected " +
                        std::to_string(expected));
        return true;
    }

    // ---- ids ----

    bool Register(int32_t id, int32_t what) {
        if (id == 0) return Fail("object id 0");
        // Objects and libraries share one id space, and emplace tests and inserts in a single
        // step, leaving an earlier entry as it was.
        if (!ids.emplace(id, what).second) return Fail("id " + std::to_string(id) + " is defined twice");
        return true;
    }
    // Inline values are many; their ids are checked for uniqueness once, at the end.
    bool RegisterInline(int32_t id) {
        if (id == 0) return Fail("object id 0");
        inlineIds.push_back(id);
        return true;
    }
    bool InlineIdsUnique() {
        // Sorting makes equal ids neighbours, so 7, 3, 7 becomes 3, 7, 7 and is caught; it also
        // allows the binary search below. The file order is lost, which is harmless because the
        // ids serve no other purpose.
        std::sort(inlineIds.begin(), inlineIds.end());
        const auto repeated = std::adjacent_find(inlineIds.begin(), inlineIds.end());
        if (repeated != inlineIds.end()) return Fail("id " + std::to_string(*repeated) + " is defined twice");
        // An inline value may also clash with an object or library, which the list of inline ids
        // alone would not show.
        for (const auto& [id, what] : ids)
            if (std::binary_search(inlineIds.begin(), inlineIds.end(), id))
                return Fail("id " + std::to_string(id) + " is defined twice");
        return true;
    }
    // Consecutive values nearly always share one class record, so the last lookup is kept.
    const Layout* FindLayout(int32_t metadataId) {
        // The null test is needed because lastLayoutId starts at 0: without it a metadata id of 0
        // would return null with no error recorded.
        if (lastLayout && metadataId == lastLayoutId) return lastLayout;
        const auto it = layouts.find(metadataId);
        if (it == layouts.end()) {
            Fail("metadata id " + std::to_string(metadataId) + " is unknown");
            return nullptr;
        }
        lastLayoutId = metadataId;
        lastLayout = &it->second;
        return lastLayout;
    }
    // A repeated id replaces the entry here; the repetition itself is refused by Register or,
    // where inline values are involved, by InlineIdsUnique at MessageEnd.
    void DefineLayout(int32_t objectId, const Layout& layout) {
        layouts[objectId] = layout;  // node-based: pointers to other entries stay valid
        if (objectId == lastLayoutId) lastLayout = nullptr;
    }
    bool KnownLibrary(int32_t id) {
        // The library record must come before its first use. An id that names an object fails too,
        // since its entry is an index of 0 or more.
        const auto it = ids.find(id);
        if (it == ids.end() || it->second != ID_LIBRARY)
            return Fail("library id " + std::to_string(id) + " was not defined before");
        return true;
    }

    // ---- records ----

    bool ReadHeader() {
        // rootId is only stored, because the object it names comes later in the stream. headerId
        // is read to move past it and is not checked.
        int32_t headerId = 0, major = 0, minor = 0;
        if (!Expect(static_cast<uint8_t>(NrbfRecord::SERIALIZATION_HEADER), "first record kind") ||
            !Int32(&rootId, "header") || !Int32(&headerId, "header") || !Int32(&major, "header") ||
            !Int32(&minor, "header"))
            return false;
        if (major != 1 || minor != 0)
            return Fail("format version " + std::to_string(major) + "." + std::to_string(minor) +
                        " is not 1.0");
        return true;
    }

    bool ReadLibrary() {
        int32_t id = 0;
        std::string_view name;
        // The order of the operands is the order of the bytes. The library's name is read past and
        // not compared with anything; only the id is kept.
        return Int32(&id, "library") && String(&name, "library name") && Register(id, ID_LIBRARY);
    }

    // ClassInfo and MemberTypeInfo (and LibraryId unless a system class), checked against the schema.
    bool ReadClassMetadata(bool systemClass, int32_t* objectId, Layout* layout) {
        // Fills the layout in the order of the stream: id, name, member count, all member names,
        // all type bytes, all additional infos, then the library id. Nothing is registered here,
        // so the caller must register the id and define the layout.
        std::string_view name;
        int32_t memberCount = 0;
        if (!Int32(objectId, "class record") || !String(&name, "class name")) return false;
        const std::optional<NrbfClass> cls = NrbfClassFromName(name);
        if (!cls) return Fail("class " + Quoted(name) + " is not accepted");
        // Lists must come in the system class record, which has no library id; the other classes
        // must come in the record that has one.
        if (IsNrbfList(*cls) != systemClass)
            return Fail("class " + Quoted(name) + " comes in the wrong record kind");
        const NrbfClassSchema& schema = NrbfSchemaOf(*cls);
        if (!Int32(&memberCount, "member count")) return false;
        // Has to precede the loops, which use the count to index the fixed arrays and narrow it to
        // a byte.
        if (memberCount != static_cast<int32_t>(schema.members.size()))
            return Fail("class " + Quoted(name) + " has " + std::to_string(memberCount) +
                        " members, expected " + std::to_string(schema.members.size()));
        layout->cls = *cls;
        layout->count = static_cast<uint8_t>(memberCount);
        // With the right number of members and no repeats, each schema member occurs exactly once,
        // in whatever order.
        std::array<bool, NRBF_MAX_MEMBERS> seen{};
        for (int32_t i = 0; i < memberCount; ++i) {
            std::string_view memberName;
            if (!String(&memberName, "member name")) return false;
            size_t j = 0;
            while (j < schema.members.size() && schema.members[j].name != memberName)
                ++j;
            if (j == schema.members.size() || seen[j])
                return Fail("member " + Quoted(memberName) + " of " + Quoted(name) +
                            " is unknown or repeated");
            seen[j] = true;
            // A list stored as version, items, size gets {2, 0, 1}, so its first value in the file
            // goes to schema position 2.
            layout->schemaIndex[static_cast<size_t>(i)] = static_cast<uint8_t>(j);
        }
        // Type bytes and additional infos follow the file's member order, hence the detour through
        // schemaIndex to find the member each one describes.
        for (int32_t i = 0; i < memberCount; ++i) {
            const NrbfMember& member = schema.members[layout->schemaIndex[static_cast<size_t>(i)]];
            if (!Expect(static_cast<uint8_t>(BinaryTypeOf(member.kind)), "member type")) return false;
        }
        for (int32_t i = 0; i < memberCount; ++i) {
            const NrbfMember& member = schema.members[layout->schemaIndex[static_cast<size_t>(i)]];
            if (!ReadAdditionalInfo(member)) return false;
        }
        if (!systemClass) {
            int32_t libraryId = 0;
            if (!Int32(&libraryId, "class library id") || !KnownLibrary(libraryId)) return false;
        }
        return true;
    }

    // Consumes what the stream adds after the type bytes, which differs by kind: one primitive
    // code, a type name with a library id, or a type name alone. Reading the wrong form would
    // shift everything after it.
    bool ReadAdditionalInfo(const NrbfMember& member) {
        std::string_view typeName;
        int32_t libraryId = 0;
        switch (member.kind) {
            case NrbfMemberKind::INT32:
            case NrbfMemberKind::INT32_ARRAY:
                return Expect(static_cast<uint8_t>(NrbfPrimitive::INT32), "primitive type");
            case NrbfMemberKind::BOOLEAN:
                return Expect(static_cast<uint8_t>(NrbfPrimitive::BOOLEAN), "primitive type");
            case NrbfMemberKind::ENUM:
                if (!String(&typeName, "member class name") || !Int32(&libraryId, "member library id") ||
                    !KnownLibrary(libraryId))
                    return false;
                // An unknown name gives an empty optional, which equals no target, so it is
                // refused here as well.
                if (NrbfClassFromName(typeName) != member.target)
                    return Fail("member " + Quoted(member.name) + " has type " + Quoted(typeName));
                return true;
            case NrbfMemberKind::ENUM_ARRAY:
                if (!String(&typeName, "member class name") || !Int32(&libraryId, "member library id") ||
                    !KnownLibrary(libraryId))
                    return false;
                if (NrbfEnumFromArrayTypeName(typeName) != member.target)
                    return Fail("member " + Quoted(member.name) + " has type " + Quoted(typeName));
                return true;
            case NrbfMemberKind::LIST:
                // A system class is named without a library id, so none may be read here.
                if (!String(&typeName, "member class name")) return false;
                if (NrbfClassFromName(typeName) != member.target)
                    return Fail("member " + Quoted(member.name) + " has type " + Quoted(typeName));
                return true;
        }
        return Fail("unknown member kind");
    }

    // Reads one instance's values in file order and stores them by schema index. This is where the
    // difference between the two orders ends: later steps use schema positions only.
    bool ReadMemberValues(const Layout& layout, Object* object) {
        const NrbfClassSchema& schema = NrbfSchemaOf(layout.cls);
        for (size_t i = 0; i < layout.count; ++i) {
            const size_t j = layout.schemaIndex[i];
            const NrbfMember& member = schema.members[j];
            int32_t value = 0;
            uint8_t b = 0;
            switch (member.kind) {
                case NrbfMemberKind::INT32:
                    if (!Int32(&value, "Int32 value")) return false;
                    break;
                case NrbfMemberKind::BOOLEAN:
                    if (!Byte(&b, "Boolean value")) return false;
                    // Booleans are one byte, and values other than 0 and 1 are refused rather than
                    // taken as true.
                    if (b > 1) return Fail("Boolean value " + std::to_string(b));
                    value = b;
                    break;
                case NrbfMemberKind::ENUM:
                    if (!ReadInlineEnum(member.target, &value)) return false;
                    break;
                case NrbfMemberKind::LIST:
                case NrbfMemberKind::ENUM_ARRAY:
                case NrbfMemberKind::INT32_ARRAY:
                    // The target may come later in the stream, so its id is stored unchecked until
                    // Resolve. Other records in this place, a null among them, are refused.
                    if (!Expect(static_cast<uint8_t>(NrbfRecord::MEMBER_REFERENCE),
                                "record kind of a reference") ||
                        !Int32(&value, "reference"))
                        return false;
                    break;
            }
            object->values[j] = value;
        }
        return true;
    }

    // One inline enumeration value: a full class record the first time, ClassWithId afterwards,
    // possibly preceded by library records.
    bool ReadInlineEnum(NrbfClass expected, int32_t* value) {
        // Goes round again only after a library record, which consumes bytes, so the loop ends
        // with the stream at the latest.
        for (;;) {
            uint8_t kind = 0;
            if (!Byte(&kind, "enumeration value")) return false;
            int32_t objectId = 0;
            if (kind == static_cast<uint8_t>(NrbfRecord::BINARY_LIBRARY)) {
                if (!ReadLibrary()) return false;
                continue;
            }
            if (kind == static_cast<uint8_t>(NrbfRecord::CLASS_WITH_MEMBERS_AND_TYPES)) {
                Layout layout;
                if (!ReadClassMetadata(false, &objectId, &layout)) return false;
                // The class must match the member or array being filled, even though the record is
                // valid in itself.
                if (layout.cls != expected)
                    return Fail("expected a " + ClassLabel(expected) + " value, found " +
                                ClassLabel(layout.cls));
                if (!RegisterInline(objectId)) return false;
                // Later ClassWithId records name this object's id to reuse its class, so the
                // layout is stored under it.
                DefineLayout(objectId, layout);
            } else if (kind == static_cast<uint8_t>(NrbfRecord::CLASS_WITH_ID)) {
                int32_t metadataId = 0;
                if (!Int32(&objectId, "class record") || !Int32(&metadataId, "metadata id")) return false;
                const Layout* layout = FindLayout(metadataId);
                if (!layout) return false;
                if (layout->cls != expected)
                    return Fail("expected a " + ClassLabel(expected) + " value, found " +
                                ClassLabel(layout->cls));
                // The value gets its own id but no layout, so a later record must refer to the one
                // that carried the metadata, not to this one.
                if (!RegisterInline(objectId)) return false;
            } else {
                return Fail("record kind " + std::to_string(kind) + " cannot hold a " + ClassLabel(expected) +
                            " value");
            }
            // Any number is a value of its enumeration, named or not, as the platform's formatter reads it.
            return Int32(value, "enumeration value");
        }
    }

    bool AddObject(int32_t id, Object object) {
        // The index is taken before push_back and so is the position the object is about to get. A
        // repeated id leaves objects unchanged.
        if (!Register(id, static_cast<int32_t>(objects.size()))) return false;
        objects.push_back(std::move(object));
        return true;
    }

    bool ReadTopLevelClass(NrbfRecord kind) {
        int32_t objectId = 0;
        Layout layout;
        // This record reuses an earlier one's class, as when a second list of the same type
        // follows the first; only its own id and the values are new.
        if (kind == NrbfRecord::CLASS_WITH_ID) {
            int32_t metadataId = 0;
            if (!Int32(&objectId, "class record") || !Int32(&metadataId, "metadata id")) return false;
            const Layout* found = FindLayout(metadataId);
            if (!found) return false;
            layout = *found;
        } else {
            if (!ReadClassMetadata(kind == NrbfRecord::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES, &objectId,
                                   &layout))
                return false;
            DefineLayout(objectId, layout);
        }
        // Enumeration values are accepted only inside a member or an array, where ReadInlineEnum
        // reads them.
        if (IsNrbfEnum(layout.cls))
            return Fail("a stand-alone " + ClassLabel(layout.cls) + " object is not accepted");
        Object object;
        object.kind = ObjectKind::INSTANCE;
        object.cls = layout.cls;
        // Members are read first, so the object joins the table complete, and a failed read adds
        // nothing.
        return ReadMemberValues(layout, &object) && AddObject(objectId, std::move(object));
    }

    bool ReadBinaryArray() {
        int32_t objectId = 0, rank = 0, length = 0, libraryId = 0;
        std::string_view typeName;
        // Only plain one-dimensional arrays are accepted, so the rank must be 1 and a single
        // length follows.
        if (!Int32(&objectId, "array") || !Expect(NRBF_BINARY_ARRAY_SINGLE, "array kind") ||
            !Int32(&rank, "array rank"))
            return false;
        if (rank != 1) return Fail("array rank " + std::to_string(rank));
        if (!Int32(&length, "array length") ||
            !Expect(static_cast<uint8_t>(NrbfBinaryType::CLASS), "array element type") ||
            !String(&typeName, "array element class") || !Int32(&libraryId, "array library id") ||
            !KnownLibrary(libraryId))
            return false;
        const std::optional<NrbfClass> element = NrbfClassFromName(typeName);
        if (!element || !IsNrbfEnum(*element))
            return Fail("array of " + Quoted(typeName) + " is not accepted");
        // Checked before the resize, so a length the stream cannot hold reserves no memory: with
        // 1300 bytes left at most 100 values fit. The sign test comes first because the cast would
        // turn a negative length into a huge one.
        if (length < 0 || static_cast<size_t>(length) > Remaining() / MIN_INLINE_ENUM_BYTES)
            return Fail("array length " + std::to_string(length) + " does not fit the remaining bytes");
        Object object;
        object.kind = ObjectKind::ENUM_ARRAY;
        object.cls = *element;
        object.elements.resize(static_cast<size_t>(length));
        // Each element is a record of its own, the first possibly with full class metadata, so the
        // elements go through the same reader as enumeration members.
        for (int32_t& value : object.elements)
            if (!ReadInlineEnum(*element, &value)) return false;
        return AddObject(objectId, std::move(object));
    }

    bool ReadPrimitiveArray() {
        int32_t objectId = 0, length = 0;
        if (!Int32(&objectId, "array") || !Int32(&length, "array length") ||
            !Expect(static_cast<uint8_t>(NrbfPrimitive::INT32), "array primitive type"))
            return false;
        // Dividing the bytes left avoids multiplying the length, which could overflow. 40 bytes
        // left allow 10 entries.
        if (length < 0 || static_cast<size_t>(length) > Remaining() / 4)
            return Fail("array length " + std::to_string(length) + " does not fit the remaining bytes");
        Object object;
        object.kind = ObjectKind::INT32_ARRAY;
        object.elements.resize(static_cast<size_t>(length));
        for (int32_t& value : object.elements)
            if (!Int32(&value, "array entry")) return false;
        return AddObject(objectId, std::move(object));
    }

    // Reads top-level records until MessageEnd, the only successful way out. Libraries and
    // enumeration values met inside a record are consumed by that record's reader and do not pass
    // through here.
    bool ReadRecords() {
        for (;;) {
            uint8_t kind = 0;
            if (pos == bytes.size()) return Fail("stream ends before MessageEnd");
            if (!Byte(&kind, "record kind")) return false;
            bool ok = false;
            switch (static_cast<NrbfRecord>(kind)) {
                case NrbfRecord::MESSAGE_END:
                    // Bytes after MessageEnd are not looked at. The inline ids can be compared now
                    // because all ids are known.
                    return InlineIdsUnique();
                case NrbfRecord::BINARY_LIBRARY:
                    ok = ReadLibrary();
                    break;
                case NrbfRecord::CLASS_WITH_MEMBERS_AND_TYPES:
                case NrbfRecord::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
                case NrbfRecord::CLASS_WITH_ID:
                    ok = ReadTopLevelClass(static_cast<NrbfRecord>(kind));
                    break;
                case NrbfRecord::BINARY_ARRAY:
                    ok = ReadBinaryArray();
                    break;
                case NrbfRecord::ARRAY_SINGLE_PRIMITIVE:
                    ok = ReadPrimitiveArray();
                    break;
                default:
                    // Steps back over the kind byte so that the error names the position where the
                    // refused record starts.
                    --pos;
                    return Fail("record kind " + std::to_string(kind) + " is not accepted");
            }
            if (!ok) return false;
        }
    }

    // ---- after MessageEnd ----

    const Object* Target(int32_t id) const {
        const auto it = ids.find(id);
        // Libraries have a negative entry, so a reference to one gives null just like an unknown
        // id. The pointers stay valid because objects no longer grows after MessageEnd.
        if (it == ids.end() || it->second < 0) return nullptr;
        return &objects[static_cast<size_t>(it->second)];
    }

    bool ResolveFail(const std::string& reason) {
        // Carries no byte offset: the whole stream has been read by now, and pos would point at
        // its end rather than at the cause.
        if (error.empty()) error = reason;
        return false;
    }

    // Every reference in every object must name an object of the member's type, and every list's size
    // must fit its storage.
    bool Resolve() {
        for (const Object& object : objects) {
            // Arrays hold plain numbers and have no references to check.
            if (object.kind != ObjectKind::INSTANCE) continue;
            const NrbfClassSchema& schema = NrbfSchemaOf(object.cls);
            for (size_t j = 0; j < schema.members.size(); ++j) {
                const NrbfMember& member = schema.members[j];
                if (!IsReference(member.kind)) continue;
                const int32_t id = object.values[j];
                const Object* target = Target(id);
                auto where = [&] { return ClassLabel(object.cls) + "." + std::string(member.name); };
                if (!target)
                    return ResolveFail(where() + " refers to undefined object " + std::to_string(id));
                // A list or enumeration array must match in class as well as kind; an Int32 array
                // has no class to compare.
                const bool fits =
                    (member.kind == NrbfMemberKind::LIST && target->kind == ObjectKind::INSTANCE &&
                     target->cls == member.target) ||
                    (member.kind == NrbfMemberKind::ENUM_ARRAY && target->kind == ObjectKind::ENUM_ARRAY &&
                     target->cls == member.target) ||
                    (member.kind == NrbfMemberKind::INT32_ARRAY && target->kind == ObjectKind::INT32_ARRAY);
                if (!fits)
                    return ResolveFail(where() + " refers to object " + std::to_string(id) +
                                       " of another type");
            }
            if (IsNrbfList(object.cls)) {
                // Dereferenced without a null test because the loop above has already checked this
                // object's references. The check must stay behind it.
                const Object& storage = *Target(object.values[LIST_ITEMS]);
                const int32_t size = object.values[LIST_SIZE];
                // A size of 6 fits a storage of 8, the rest being spare capacity; a size of 9 does
                // not. Extract relies on this when it copies.
                if (size < 0 || static_cast<size_t>(size) > storage.elements.size())
                    return ResolveFail(ClassLabel(object.cls) + " size " + std::to_string(size) +
                                       " does not fit its storage of " +
                                       std::to_string(storage.elements.size()));
            }
        }
        return true;
    }

    // Copies the root's values out by schema index. The root is checked here, since Resolve looks
    // only at references between objects and not at the header's root id.
    std::optional<NrbfRootValues> Extract(NrbfClass expectedRoot) {
        const Object* root = Target(rootId);
        if (!root) {
            ResolveFail("root object " + std::to_string(rootId) + " is not defined");
            return std::nullopt;
        }
        if (root->kind != ObjectKind::INSTANCE || root->cls != expectedRoot) {
            ResolveFail(
                "root object is " +
                (root->kind == ObjectKind::INSTANCE ? ClassLabel(root->cls) : std::string("an array")) +
                ", expected " + ClassLabel(expectedRoot));
            return std::nullopt;
        }
        NrbfRootValues out;
        out.rootClass = expectedRoot;
        const NrbfClassSchema& schema = NrbfSchemaOf(expectedRoot);
        for (size_t j = 0; j < schema.members.size(); ++j) {
            // Int32, Boolean and enumeration members are all held as plain 32-bit numbers, so one
            // copy serves them.
            if (schema.members[j].kind != NrbfMemberKind::LIST) {
                out.scalars[j] = root->values[j];
                continue;
            }
            // Two steps lead to the data: the root's member names the list instance, and that
            // instance names the array with the entries.
            const Object& list = *Target(root->values[j]);
            const Object& storage = *Target(list.values[LIST_ITEMS]);
            NrbfList& result = out.lists[j];
            result.size = list.values[LIST_SIZE];
            result.version = list.values[LIST_VERSION];
            // Keeps the full capacity but copies only the entries in use. A storage of 8 with size
            // 6 yields six copied values and two zeros, whatever the file held in the spare slots.
            result.storage.assign(storage.elements.size(), 0);
            std::copy_n(storage.elements.begin(), result.size, result.storage.begin());
        }
        return out;
    }

    std::span<const uint8_t> bytes;
    // Next byte to read; stays between 0 and bytes.size().
    size_t pos = 0;
    int32_t rootId = 0;
    std::unordered_map<int32_t, int32_t> ids;     // objects and libraries: index into objects, or ID_LIBRARY
    std::vector<int32_t> inlineIds;               // enumeration values written inline
    std::unordered_map<int32_t, Layout> layouts;  // ids of records that carried class metadata
    // Has a meaning only while lastLayout is not null.
    int32_t lastLayoutId = 0;
    const Layout* lastLayout = nullptr;
    // ids stores positions in this table, so entries must not be removed or reordered.
    std::vector<Object> objects;
};

}  // namespace

// Wraps the parser so that the caller gets either a complete result or nothing. The result holds
// copies and does not depend on the input bytes afterwards.
std::optional<NrbfRootValues> NrbfReader::Read(std::span<const uint8_t> bytes, NrbfClass expectedRoot,
                                               std::string* error) {
    std::string reason;
    std::optional<NrbfRootValues> result;
    try {
        // Longer input is cut at the limit, not refused outright: it fails only if the parse needs
        // bytes beyond the cut.
        Parser parser(bytes.first(std::min(bytes.size(), MAX_STREAM_BYTES)));
        result = parser.Run(expectedRoot);
        reason = std::move(parser.error);
    } catch (const std::exception& e) {
        // An exception, such as a failed allocation, becomes an ordinary read failure and leaves
        // no partial result.
        result.reset();
        reason = std::string("reader failed: ") + e.what();
    }
    // The message is written on failure only; after a success *error keeps its earlier content. A
    // null error is allowed.
    if (!result && error) *error = reason.empty() ? "unreadable stream" : reason;
    return result;
}

}  // namespace QEN
