/*
 * Holds the fixed table of classes a save file may contain and converts between a class and its
 * name in the stream. Writing builds a name from a table entry; reading searches the same table by
 * name and returns an empty optional when nothing matches. A list entry stores its element type's
 * name, so a list and its enumeration share one name and the lookups tell them apart with
 * IsNrbfList.
 */
#include "savefile/NrbfSchema.h"

#include <array>

#include "savefile/DefaultData.h"
#include "savefile/HintsData.h"
#include "savefile/PlayerData.h"

namespace QEN {

namespace {

using K = NrbfMemberKind;
using C = NrbfClass;

// The roots' members, made from the records' own field lists.
#define QEN_DEFAULT_DATA_MEMBER(type, name, initial, shownAs) NrbfMemberOf<type>(#name, C::DEFAULT_DATA),
#define QEN_PLAYER_DATA_MEMBER(type, name, initial, shownAs) NrbfMemberOf<type>(#name, C::PLAYER_DATA),
#define QEN_HINTS_DATA_MEMBER(type, name, initial, shownAs) NrbfMemberOf<type>(#name, C::HINTS_DATA),
// The # in the macros turns a field's identifier into the stored member name, and field order
// becomes member order, so renaming or reordering a field changes the file format.
constexpr std::array DEFAULT_DATA_MEMBERS{QEN_DEFAULT_DATA_FIELDS(QEN_DEFAULT_DATA_MEMBER)};
constexpr std::array PLAYER_DATA_MEMBERS{QEN_PLAYER_DATA_FIELDS(QEN_PLAYER_DATA_MEMBER)};
constexpr std::array HINTS_DATA_MEMBERS{QEN_HINTS_DATA_FIELDS(QEN_HINTS_DATA_MEMBER)};
#undef QEN_DEFAULT_DATA_MEMBER
#undef QEN_PLAYER_DATA_MEMBER
#undef QEN_HINTS_DATA_MEMBER
// A member's index also indexes the arrays of NrbfRootValues, so a root with a ninth field must
// stop the build here.
static_assert(DEFAULT_DATA_MEMBERS.size() <= NRBF_MAX_MEMBERS &&
              PLAYER_DATA_MEMBERS.size() <= NRBF_MAX_MEMBERS &&
              HINTS_DATA_MEMBERS.size() <= NRBF_MAX_MEMBERS);

constexpr std::array<NrbfMember, 3> ELEMENT_STATUS_LIST_MEMBERS{{
    {"_items", K::ENUM_ARRAY, C::ELEMENT_STATUS},
    {"_size", K::INT32, C::ELEMENT_STATUS_LIST},
    {"_version", K::INT32, C::ELEMENT_STATUS_LIST},
}};
constexpr std::array<NrbfMember, 3> LEVEL_STATUS_LIST_MEMBERS{{
    {"_items", K::ENUM_ARRAY, C::LEVEL_STATUS},
    {"_size", K::INT32, C::LEVEL_STATUS_LIST},
    {"_version", K::INT32, C::LEVEL_STATUS_LIST},
}};
// Int32 elements need no class of their own, so _items is a primitive array and its target goes
// unused.
constexpr std::array<NrbfMember, 3> INT32_LIST_MEMBERS{{
    {"_items", K::INT32_ARRAY, C::INT32_LIST},
    {"_size", K::INT32, C::INT32_LIST},
    {"_version", K::INT32, C::INT32_LIST},
}};

// One array serves all four enumerations: the target of an INT32 member is unused, so
// ELEMENT_STATUS has no effect here.
constexpr std::array<NrbfMember, 1> ENUM_MEMBERS{{{"value__", K::INT32, C::ELEMENT_STATUS}}};

// Indexed by enumerator value, so the rows must stay in NrbfClass order: LEVEL_STATUS is 7 and has
// to be the eighth row.
const std::array<NrbfClassSchema, NRBF_CLASS_COUNT> SCHEMAS{{
    {C::DEFAULT_DATA, "QEN.DefaultData", DEFAULT_DATA_MEMBERS},
    {C::PLAYER_DATA, "QEN.PlayerData", PLAYER_DATA_MEMBERS},
    {C::HINTS_DATA, "QEN.HintsData", HINTS_DATA_MEMBERS},
    {C::ELEMENT_STATUS_LIST, "ElementStatus", ELEMENT_STATUS_LIST_MEMBERS},
    {C::LEVEL_STATUS_LIST, "LevelStatus", LEVEL_STATUS_LIST_MEMBERS},
    {C::INT32_LIST, "System.Int32", INT32_LIST_MEMBERS},
    {C::ELEMENT_STATUS, "ElementStatus", ENUM_MEMBERS},
    {C::LEVEL_STATUS, "LevelStatus", ENUM_MEMBERS},
    {C::RATE_STATUS, "RateStatus", ENUM_MEMBERS},
    {C::ELEMENT_TYPES, "ElementTypes", ENUM_MEMBERS},
}};

constexpr std::string_view LIST_PREFIX = "System.Collections.Generic.List`1[[";
constexpr std::string_view LIST_SUFFIX = "]]";

}  // namespace

const NrbfClassSchema& NrbfSchemaOf(NrbfClass cls) {
    return SCHEMAS[static_cast<size_t>(cls)];
}

// For LEVEL_STATUS_LIST and library "L" the result is
// "System.Collections.Generic.List`1[[LevelStatus, L]]". The Int32 list ignores libraryName
// because its element type belongs to the system library.
std::string NrbfClassName(NrbfClass cls, std::string_view libraryName) {
    const NrbfClassSchema& schema = NrbfSchemaOf(cls);
    if (!IsNrbfList(cls)) return std::string(schema.name);
    std::string name(LIST_PREFIX);
    if (cls == NrbfClass::INT32_LIST) {
        name += NRBF_INT32_TYPE_NAME;
    } else {
        name += schema.name;
        name += ", ";
        name += libraryName;
    }
    name += LIST_SUFFIX;
    return name;
}

std::string NrbfArrayTypeName(NrbfClass enumClass) {
    return std::string(NrbfSchemaOf(enumClass).name) + "[]";
}

std::optional<NrbfClass> NrbfClassFromName(std::string_view name) {
    if (name.starts_with(LIST_PREFIX) && name.ends_with(LIST_SUFFIX) &&
        name.size() >= LIST_PREFIX.size() + LIST_SUFFIX.size()) {
        // The size test above keeps this unsigned subtraction from wrapping.
        const std::string_view inner =
            name.substr(LIST_PREFIX.size(), name.size() - LIST_PREFIX.size() - LIST_SUFFIX.size());
        const size_t comma = inner.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        // Only the text before the first comma counts: "LevelStatus, L" gives "LevelStatus",
        // whatever assembly follows.
        const std::string_view element = inner.substr(0, comma);
        for (const NrbfClassSchema& schema : SCHEMAS)
            if (IsNrbfList(schema.id) && schema.name == element) return schema.id;
        return std::nullopt;
    }
    for (const NrbfClassSchema& schema : SCHEMAS)
        if (!IsNrbfList(schema.id) && schema.name == name) return schema.id;
    return std::nullopt;
}

// Stripping "[]" leaves the element name. The enumeration test is needed because a root or list
// name followed by "[]" would otherwise be accepted.
std::optional<NrbfClass> NrbfEnumFromArrayTypeName(std::string_view name) {
    if (!name.ends_with("[]")) return std::nullopt;
    const std::optional<NrbfClass> element = NrbfClassFromName(name.substr(0, name.size() - 2));
    if (!element || !IsNrbfEnum(*element)) return std::nullopt;
    return element;
}

}  // namespace QEN
