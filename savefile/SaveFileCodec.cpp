/*
 * Turns a save record into a binary object-graph stream and back, along one generic path for all
 * three record types. Saving walks the record's field list, puts each member into a slot of two
 * parallel arrays (plain values as int32, lists as ListView), and lets WriteGraph emit the stream
 * from those slots and the root's schema. Loading has NrbfReader parse the bytes into similar
 * slots, which are then assigned member by member. Slot j has to mean the j-th field on both
 * sides, so the field list and the schema must keep the same order.
 */
#include "savefile/SaveFileCodec.h"

#include <array>
#include <type_traits>

#include "savefile/NrbfReader.h"
#include "savefile/NrbfWriter.h"

namespace QEN {

namespace {

// The root and the library take fixed ids, so the running counter in WriteGraph starts at 3.
constexpr int32_t ROOT_ID = 1;
constexpr int32_t LIBRARY_ID = 2;

// A list member reduced to what the file holds.
struct ListView {
    NrbfClass listClass;
    std::vector<int32_t> storage;  // Capacity entries
    int32_t size;
    int32_t version;
};

// Copies every storage slot, spare ones included, not just the first Count(): a list of 5 items
// with capacity 8 yields 8 values and size 5, and both numbers reach the file.
template <class T>
ListView ViewOf(NrbfClass listClass, const NetList<T>& list) {
    ListView view{listClass, {}, list.Count(), list.Version()};
    view.storage.reserve(static_cast<size_t>(list.Capacity()));
    for (T value : list.Storage())
        view.storage.push_back(static_cast<int32_t>(value));
    return view;
}

// Size and version are handed over beside the storage instead of being rebuilt by adding items,
// since neither can be derived from the storage length.
template <class T>
NetList<T> ListOf(const NrbfList& list) {
    std::vector<T> storage;
    storage.reserve(list.storage.size());
    for (int32_t value : list.storage)
        storage.push_back(static_cast<T>(value));
    return NetList<T>::FromStorage(std::move(storage), list.size, list.version);
}

NrbfClass ElementOf(NrbfClass listClass) {
    return NrbfSchemaOf(listClass).members[0].target;  // `_items`: the enumeration, or the list for Int32
}

// Writes one root object with its lists. `scalars` and `lists` follow the root's schema members; the
// scalars of LIST members and the lists of other members are not used.
std::vector<uint8_t> WriteGraph(NrbfClass root, std::span<const int32_t> scalars,
                                std::span<const ListView> lists, std::string_view libraryName,
                                size_t reserveBytes) {
    NrbfWriter out(libraryName, reserveBytes);
    int32_t nextId = LIBRARY_ID + 1;
    std::array<int32_t, NRBF_CLASS_COUNT> metadataIds{};  // first record of each class, 0 = none yet

    // Writes one enumeration value as an object of its own. The first value of a class carries the
    // full class description and its id is remembered; later ones only point to that id. With
    // nextId at 10 the value gets id -10 and the counter moves to 11, so no number is used with
    // both signs.
    auto writeEnum = [&](NrbfClass cls, int32_t value) {
        const int32_t id = -nextId++;
        int32_t& metadataId = metadataIds[static_cast<size_t>(cls)];
        if (metadataId == 0) {
            out.ClassWithMembersAndTypes(id, cls, LIBRARY_ID);
            metadataId = id;
        } else {
            out.ClassWithId(id, metadataId);
        }
        out.Int32(value);
    };

    out.Header(ROOT_ID);
    out.Library(LIBRARY_ID);
    out.ClassWithMembersAndTypes(ROOT_ID, root, LIBRARY_ID);
    const NrbfClassSchema& schema = NrbfSchemaOf(root);
    // Ids given out while the root's members are written; the second loop writes the lists
    // themselves under the same ids.
    std::array<int32_t, NRBF_MAX_MEMBERS> listIds{};
    for (size_t j = 0; j < schema.members.size(); ++j) {
        const NrbfMember& member = schema.members[j];
        switch (member.kind) {
            case NrbfMemberKind::INT32:
                out.Int32(scalars[j]);
                break;
            case NrbfMemberKind::BOOLEAN:
                out.Boolean(scalars[j] != 0);
                break;
            case NrbfMemberKind::ENUM:
                writeEnum(member.target, scalars[j]);
                break;
            case NrbfMemberKind::LIST:
                listIds[j] = nextId++;
                out.MemberReference(listIds[j]);
                break;
            case NrbfMemberKind::ENUM_ARRAY:
            case NrbfMemberKind::INT32_ARRAY:
                break;  // roots have none
        }
    }

    // Lists in the order referenced; each names its storage array, which gets the next id. Lists of one
    // element type without storage share one empty array, as freshly constructed lists do.
    struct PendingArray {
        int32_t id;
        const ListView* list;
    };
    // Each list member queues at most one array, so one slot per possible member is enough.
    std::array<PendingArray, NRBF_MAX_MEMBERS> arrays{};
    size_t arrayCount = 0;
    std::array<int32_t, NRBF_CLASS_COUNT> emptyArrayIds{};
    for (size_t j = 0; j < schema.members.size(); ++j) {
        if (schema.members[j].kind != NrbfMemberKind::LIST) continue;
        const ListView& list = lists[j];
        const auto listIndex = static_cast<size_t>(list.listClass);
        if (metadataIds[listIndex] == 0) {
            out.SystemClassWithMembersAndTypes(listIds[j], list.listClass, LIBRARY_ID);
            metadataIds[listIndex] = listIds[j];
        } else {
            out.ClassWithId(listIds[j], metadataIds[listIndex]);
        }
        // A list with storage gets an array of its own; one without looks for an empty array
        // already queued for its list class, 0 meaning none. If all five lists of the player
        // record are empty, the lists hold ids 3 to 7, the element list queues array 8, and the
        // four level lists share array 9.
        int32_t arrayId = list.storage.empty() ? emptyArrayIds[listIndex] : 0;
        if (arrayId == 0) {
            arrayId = nextId++;
            arrays[arrayCount++] = {arrayId, &list};
            if (list.storage.empty()) emptyArrayIds[listIndex] = arrayId;
        }
        out.MemberReference(arrayId);
        out.Int32(list.size);
        out.Int32(list.version);
    }

    // Arrays follow once all lists are out, in the order they were queued. An integer array holds
    // bare numbers, while each value of an enumeration array is an object that draws a further id
    // from the counter.
    for (size_t a = 0; a < arrayCount; ++a) {
        const ListView& list = *arrays[a].list;
        if (list.listClass == NrbfClass::INT32_LIST) {
            out.ArraySinglePrimitiveInt32(arrays[a].id, list.storage);
            continue;
        }
        const NrbfClass element = ElementOf(list.listClass);
        // The length is the full storage, not list.size, and must equal the number of values the
        // loop below writes.
        out.BinaryArray(arrays[a].id, static_cast<int32_t>(list.storage.size()), element, LIBRARY_ID);
        for (int32_t value : list.storage)
            writeEnum(element, value);
    }
    out.MessageEnd();
    return out.Take();
}

// Only the NetList form is defined, so asking for the element of another type fails to compile.
template <class T>
struct ListElement;
template <class T>
struct ListElement<NetList<T>> {
    using type = T;
};

// A record's members, in its field list's order, as the graph writer takes them.
template <class Record>
std::vector<uint8_t> WriteRecord(NrbfClass root, const Record& data, std::string_view libraryName,
                                 size_t reserveBytes) {
    // Both arrays are indexed by member position; a scalar leaves its list slot empty and a list
    // leaves its scalar slot 0.
    std::array<int32_t, NRBF_MAX_MEMBERS> scalars{};
    std::array<ListView, NRBF_MAX_MEMBERS> lists{};
    size_t j = 0;
    Record::ForEachField(data, [&](std::string_view, std::string_view, const auto& member) {
        using T = std::decay_t<decltype(member)>;
        if constexpr (std::is_same_v<T, bool>)
            scalars[j] = member ? 1 : 0;
        else if constexpr (std::is_same_v<T, int32_t> || std::is_enum_v<T>)
            scalars[j] = static_cast<int32_t>(member);
        else
            lists[j] = ViewOf(NrbfClassOf<T>(), member);
        ++j;
    });
    return WriteGraph(root, scalars, lists, libraryName, reserveBytes);
}

// The record is created only after the reader has accepted the stream, so a failure returns
// nullopt and no half-filled record.
template <class Record>
std::optional<Record> ReadRecord(NrbfClass root, std::span<const uint8_t> bytes, std::string* error) {
    const std::optional<NrbfRootValues> values = NrbfReader::Read(bytes, root, error);
    if (!values) return std::nullopt;
    Record data;
    size_t j = 0;
    Record::ForEachField(data, [&](std::string_view, std::string_view, auto& member) {
        using T = std::decay_t<decltype(member)>;
        if constexpr (std::is_same_v<T, bool>)
            member = values->scalars[j] != 0;
        else if constexpr (std::is_same_v<T, int32_t> || std::is_enum_v<T>)
            member = static_cast<T>(values->scalars[j]);
        else
            member = ListOf<typename ListElement<T>::type>(values->lists[j]);
        ++j;
    });
    return data;
}

}  // namespace

// The root class must belong to the record type, because WriteRecord takes the two separately and
// does not compare them.
std::vector<uint8_t> Serialize(const DefaultData& data, std::string_view libraryName) {
    return WriteRecord(NrbfClass::DEFAULT_DATA, data, libraryName, 512);
}

std::vector<uint8_t> Serialize(const PlayerData& data, std::string_view libraryName) {
    return WriteRecord(NrbfClass::PLAYER_DATA, data, libraryName, 2560);
}

std::vector<uint8_t> Serialize(const HintsData& data, std::string_view libraryName) {
    return WriteRecord(NrbfClass::HINTS_DATA, data, libraryName, 1024);
}

std::optional<DefaultData> DeserializeDefaultData(std::span<const uint8_t> bytes, std::string* error) {
    return ReadRecord<DefaultData>(NrbfClass::DEFAULT_DATA, bytes, error);
}

std::optional<PlayerData> DeserializePlayerData(std::span<const uint8_t> bytes, std::string* error) {
    return ReadRecord<PlayerData>(NrbfClass::PLAYER_DATA, bytes, error);
}

std::optional<HintsData> DeserializeHintsData(std::span<const uint8_t> bytes, std::string* error) {
    return ReadRecord<HintsData>(NrbfClass::HINTS_DATA, bytes, error);
}

}  // namespace QEN
