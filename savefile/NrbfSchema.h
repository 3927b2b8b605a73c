#pragma once
// The vocabulary of the save files: record and type codes of the binary object-graph format they use,
// and the closed set of classes a save file may hold with their member layouts. The reader accepts
// nothing outside this table and the writer emits nothing outside it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Enums.h"
#include "savefile/NetList.h"

namespace QEN {

// Text identifying the assembly that declares our records and enumerations in every file we write.
inline constexpr std::string_view NRBF_LIBRARY_NAME =
    "MarbleElements, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The assembly-qualified name of the 32-bit integer type, as it appears in the list-of-Int32 class name.
inline constexpr std::string_view NRBF_INT32_TYPE_NAME =
    "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

enum class NrbfRecord : uint8_t {
    SERIALIZATION_HEADER = 0,
    CLASS_WITH_ID = 1,
    SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES = 4,
    CLASS_WITH_MEMBERS_AND_TYPES = 5,
    BINARY_ARRAY = 7,
    MEMBER_REFERENCE = 9,
    MESSAGE_END = 11,
    BINARY_LIBRARY = 12,
    ARRAY_SINGLE_PRIMITIVE = 15,
};

enum class NrbfBinaryType : uint8_t {
    PRIMITIVE = 0,
    STRING = 1,
    OBJECT = 2,
    SYSTEM_CLASS = 3,
    CLASS = 4,
    OBJECT_ARRAY = 5,
    STRING_ARRAY = 6,
    PRIMITIVE_ARRAY = 7,
};

enum class NrbfPrimitive : uint8_t { BOOLEAN = 1, INT32 = 8 };

inline constexpr uint8_t NRBF_BINARY_ARRAY_SINGLE = 0;

// Every class a save file may contain: the three roots, their three list classes and four enumerations.
enum class NrbfClass : uint8_t {
    DEFAULT_DATA,
    PLAYER_DATA,
    HINTS_DATA,
    ELEMENT_STATUS_LIST,
    LEVEL_STATUS_LIST,
    INT32_LIST,
    ELEMENT_STATUS,
    LEVEL_STATUS,
    RATE_STATUS,
    ELEMENT_TYPES,
};
inline constexpr int NRBF_CLASS_COUNT = 10;

// How a member is typed in the file and how its value is written.
enum class NrbfMemberKind : uint8_t {
    INT32,        // Primitive Int32, inline
    BOOLEAN,      // Primitive Boolean, inline
    ENUM,         // Class (enumeration), inline object with one Int32 `value__`
    LIST,         // SystemClass (list), MemberReference
    ENUM_ARRAY,   // Class (enumeration array), MemberReference to a BinaryArray
    INT32_ARRAY,  // PrimitiveArray Int32, MemberReference to an ArraySinglePrimitive
};

struct NrbfMember {
    std::string_view name;
    NrbfMemberKind kind;
    NrbfClass target;  // the enumeration for ENUM and ENUM_ARRAY, the list class for LIST; unused otherwise
};

inline constexpr int NRBF_MAX_MEMBERS = 8;

struct NrbfClassSchema {
    NrbfClass id;
    // Root and enumeration classes: the exact class name. Lists: the element type's name.
    std::string_view name;
    std::span<const NrbfMember> members;
};

// The class of a record member's C++ type: an enumeration or a NetList of one. NrbfMemberOf<T>(name,
// root) is the member's schema entry in the root class `root`.
template <class T>
constexpr NrbfClass NrbfClassOf() {
    if constexpr (std::is_same_v<T, ElementStatus>)
        return NrbfClass::ELEMENT_STATUS;
    else if constexpr (std::is_same_v<T, LevelStatus>)
        return NrbfClass::LEVEL_STATUS;
    else if constexpr (std::is_same_v<T, RateStatus>)
        return NrbfClass::RATE_STATUS;
    else if constexpr (std::is_same_v<T, ElementTypes>)
        return NrbfClass::ELEMENT_TYPES;
    else if constexpr (std::is_same_v<T, NetList<ElementStatus>>)
        return NrbfClass::ELEMENT_STATUS_LIST;
    else if constexpr (std::is_same_v<T, NetList<LevelStatus>>)
        return NrbfClass::LEVEL_STATUS_LIST;
    else if constexpr (std::is_same_v<T, NetList<int32_t>>)
        return NrbfClass::INT32_LIST;
    else
        static_assert(sizeof(T) == 0, "no class of this type in the save files");
}

template <class T>
constexpr NrbfMember NrbfMemberOf(std::string_view name, NrbfClass root) {
    if constexpr (std::is_same_v<T, bool>)
        return {name, NrbfMemberKind::BOOLEAN, root};
    else if constexpr (std::is_same_v<T, int32_t>)
        return {name, NrbfMemberKind::INT32, root};
    else if constexpr (std::is_enum_v<T>)
        return {name, NrbfMemberKind::ENUM, NrbfClassOf<T>()};
    else
        return {name, NrbfMemberKind::LIST, NrbfClassOf<T>()};
}

const NrbfClassSchema& NrbfSchemaOf(NrbfClass cls);
constexpr bool IsNrbfRoot(NrbfClass c) {
    return c <= NrbfClass::HINTS_DATA;
}
constexpr bool IsNrbfList(NrbfClass c) {
    return c >= NrbfClass::ELEMENT_STATUS_LIST && c <= NrbfClass::INT32_LIST;
}
constexpr bool IsNrbfEnum(NrbfClass c) {
    return c >= NrbfClass::ELEMENT_STATUS;
}

// The class name as written, with `libraryName` inside the names of the enumeration lists.
std::string NrbfClassName(NrbfClass cls, std::string_view libraryName);
// The name of an array of the enumeration `enumClass` ("ElementStatus[]").
std::string NrbfArrayTypeName(NrbfClass enumClass);
// Identifies a class by the name found in a file, ignoring the assembly part of list element types so
// that files written by another build of the game stay readable.
std::optional<NrbfClass> NrbfClassFromName(std::string_view name);
std::optional<NrbfClass> NrbfEnumFromArrayTypeName(std::string_view name);

}  // namespace QEN
