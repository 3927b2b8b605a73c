#include "savefile/SaveFileCodec.h"

#include <array>

#include "savefile/NrbfReader.h"
#include "savefile/NrbfWriter.h"

namespace QEN {

namespace {

constexpr int32_t ROOT_ID = 1;
constexpr int32_t LIBRARY_ID = 2;

// A list member reduced to what the file holds.
struct ListView {
    NrbfClass listClass;
    std::vector<int32_t> storage;  // Capacity entries
    int32_t size;
    int32_t version;
};

template <class T>
ListView ViewOf(NrbfClass listClass, const NetList<T>& list) {
    ListView view{listClass, {}, list.Count(), list.Version()};
    view.storage.reserve(static_cast<size_t>(list.Capacity()));
    for (T value : list.Storage())
        view.storage.push_back(static_cast<int32_t>(value));
    return view;
}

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

    for (size_t a = 0; a < arrayCount; ++a) {
        const ListView& list = *arrays[a].list;
        if (list.listClass == NrbfClass::INT32_LIST) {
            out.ArraySinglePrimitiveInt32(arrays[a].id, list.storage);
            continue;
        }
        const NrbfClass element = ElementOf(list.listClass);
        out.BinaryArray(arrays[a].id, static_cast<int32_t>(list.storage.size()), element, LIBRARY_ID);
        for (int32_t value : list.storage)
            writeEnum(element, value);
    }
    out.MessageEnd();
    return out.Take();
}

}  // namespace

std::vector<uint8_t> Serialize(const DefaultData& data, std::string_view libraryName) {
    const std::array<int32_t, 8> scalars{data.VERSION,
                                         data.IS_SOUND_ON ? 1 : 0,
                                         data.IS_MUSIC_ON ? 1 : 0,
                                         data.IS_TUTORIAL_SHOWED ? 1 : 0,
                                         data.IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED ? 1 : 0,
                                         data.IS_PANEL_INFO_SHOWED ? 1 : 0,
                                         static_cast<int32_t>(data.RATE_STATUS),
                                         static_cast<int32_t>(data.RATE_SHOW_ELEMENT)};
    return WriteGraph(NrbfClass::DEFAULT_DATA, scalars, {}, libraryName, 512);
}

std::vector<uint8_t> Serialize(const PlayerData& data, std::string_view libraryName) {
    const std::array<ListView, 5> lists{
        ViewOf(NrbfClass::ELEMENT_STATUS_LIST, data.ELEMENT_STATUSES),
        ViewOf(NrbfClass::LEVEL_STATUS_LIST, data.LEVEL_STATUSES_EARTH),
        ViewOf(NrbfClass::LEVEL_STATUS_LIST, data.LEVEL_STATUSES_WATER),
        ViewOf(NrbfClass::LEVEL_STATUS_LIST, data.LEVEL_STATUSES_AIR),
        ViewOf(NrbfClass::LEVEL_STATUS_LIST, data.LEVEL_STATUSES_FIRE),
    };
    return WriteGraph(NrbfClass::PLAYER_DATA, std::array<int32_t, 5>{}, lists, libraryName, 2560);
}

std::vector<uint8_t> Serialize(const HintsData& data, std::string_view libraryName) {
    const std::array<ListView, 4> lists{
        ViewOf(NrbfClass::INT32_LIST, data.USED_HINTS_EARTH),
        ViewOf(NrbfClass::INT32_LIST, data.USED_HINTS_WATER),
        ViewOf(NrbfClass::INT32_LIST, data.USED_HINTS_AIR),
        ViewOf(NrbfClass::INT32_LIST, data.USED_HINTS_FIRE),
    };
    return WriteGraph(NrbfClass::HINTS_DATA, std::array<int32_t, 4>{}, lists, libraryName, 1024);
}

std::optional<DefaultData> DeserializeDefaultData(std::span<const uint8_t> bytes, std::string* error) {
    const std::optional<NrbfRootValues> root = NrbfReader::Read(bytes, NrbfClass::DEFAULT_DATA, error);
    if (!root) return std::nullopt;
    const auto& s = root->scalars;
    DefaultData data;
    data.VERSION = s[0];
    data.IS_SOUND_ON = s[1] != 0;
    data.IS_MUSIC_ON = s[2] != 0;
    data.IS_TUTORIAL_SHOWED = s[3] != 0;
    data.IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED = s[4] != 0;
    data.IS_PANEL_INFO_SHOWED = s[5] != 0;
    data.RATE_STATUS = static_cast<RateStatus>(s[6]);
    data.RATE_SHOW_ELEMENT = static_cast<ElementTypes>(s[7]);
    return data;
}

std::optional<PlayerData> DeserializePlayerData(std::span<const uint8_t> bytes, std::string* error) {
    const std::optional<NrbfRootValues> root = NrbfReader::Read(bytes, NrbfClass::PLAYER_DATA, error);
    if (!root) return std::nullopt;
    PlayerData data;
    data.ELEMENT_STATUSES = ListOf<ElementStatus>(root->lists[0]);
    data.LEVEL_STATUSES_EARTH = ListOf<LevelStatus>(root->lists[1]);
    data.LEVEL_STATUSES_WATER = ListOf<LevelStatus>(root->lists[2]);
    data.LEVEL_STATUSES_AIR = ListOf<LevelStatus>(root->lists[3]);
    data.LEVEL_STATUSES_FIRE = ListOf<LevelStatus>(root->lists[4]);
    return data;
}

std::optional<HintsData> DeserializeHintsData(std::span<const uint8_t> bytes, std::string* error) {
    const std::optional<NrbfRootValues> root = NrbfReader::Read(bytes, NrbfClass::HINTS_DATA, error);
    if (!root) return std::nullopt;
    HintsData data;
    data.USED_HINTS_EARTH = ListOf<int32_t>(root->lists[0]);
    data.USED_HINTS_WATER = ListOf<int32_t>(root->lists[1]);
    data.USED_HINTS_AIR = ListOf<int32_t>(root->lists[2]);
    data.USED_HINTS_FIRE = ListOf<int32_t>(root->lists[3]);
    return data;
}

}  // namespace QEN
