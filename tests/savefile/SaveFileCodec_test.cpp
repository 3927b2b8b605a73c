/*
 * Pins the binary layout of the settings, player and hints save files from both directions: what
 * Serialize writes and what the matching Deserialize functions accept. Expected streams are
 * assembled by hand from small byte helpers, with object ids counted exactly as the writer must
 * hand them out, and are compared whole; further reference streams are loaded from disk. The
 * remaining tests change a state or patch serialized bytes and check what the reader makes of
 * them. Decoders return an optional and fill an error string, so the optional is asserted before
 * it is dereferenced.
 */
#include "savefile/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "savefile/FirstRunData.h"
#include "tests/interop/InteropStates.h"
#include "tests/savefile/NrbfTestBytes.h"

using namespace QEN;

namespace {

// This name also becomes part of the list type names below: 35 bytes of LIST_PREFIX, 15 of
// "ElementStatus, ", 69 here and 2 closing brackets give 121, still under the 128 limit of Short.
const std::string LIBRARY = "MarbleElements, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string LIST_PREFIX = "System.Collections.Generic.List`1[[";

// The settings file of a first run, byte by byte.
const Bytes FIRST_RUN_SETTINGS = Concat({
    // SerializationHeaderRecord: root id 1, header id -1, format 1.0
    Hex("00 01000000 ffffffff 01000000 00000000"),
    // BinaryLibrary 2, a name of 69 bytes
    Hex("0c 02000000 45"), Text("MarbleElements, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
    // ClassWithMembersAndTypes: object 1, QEN.DefaultData, 8 members
    Hex("05 01000000 0f"), Text("QEN.DefaultData"), Hex("08000000"), Hex("07"), Text("VERSION"), Hex("0b"),
    Text("IS_SOUND_ON"), Hex("0b"), Text("IS_MUSIC_ON"), Hex("12"), Text("IS_TUTORIAL_SHOWED"), Hex("25"),
    Text("IS_FIRST_ELEMENT_SELECT_HELPER_SHOWED"), Hex("14"), Text("IS_PANEL_INFO_SHOWED"), Hex("0b"),
    Text("RATE_STATUS"), Hex("11"), Text("RATE_SHOW_ELEMENT"),
    // binary types: six primitives, two classes; then Int32, five Booleans and two class type infos
    Hex("00 00 00 00 00 00 04 04"), Hex("08 01 01 01 01 01"), Hex("0a"), Text("RateStatus"), Hex("02000000"),
    Hex("0c"), Text("ElementTypes"), Hex("02000000"),
    Hex("02000000"),  // the class's library
    // VERSION 0, sound on, music on, tutorial, helper and panel not shown
    Hex("00000000 01 01 00 00 00"),
    // RATE_STATUS: inline RateStatus object -3, value__ LATER
    Hex("05 fdffffff 0a"), Text("RateStatus"), Hex("01000000 07"), Text("value__"),
    Hex("00 08 02000000 00000000"),
    // RATE_SHOW_ELEMENT: inline ElementTypes object -4, value__ EARTH
    Hex("05 fcffffff 0c"), Text("ElementTypes"), Hex("01000000 07"), Text("value__"),
    Hex("00 08 02000000 00000000"),
    Hex("0b"),  // MessageEnd
});

// Builds the member table of a list class: three names, their binary types, then the extra type
// information in the same order. An int list marks _items as a primitive array and needs just the
// element type 08; an enumeration list marks it as a class and names the array type and library 2.
// itemsType is ignored when primitive is true.
Bytes ListMembers(const std::string& itemsType, bool primitive) {
    return Concat({I32(3), Short("_items"), Short("_size"), Short("_version"),
                   primitive ? Hex("07 00 00 08") : Concat({Hex("04 00 00"), Short(itemsType), I32(2)}),
                   Hex("08 08")});
}

// The list holds its array by reference: 09 is followed by the id of an array record that comes
// later in the stream. size is the used count, which can be below the array length, as with 6 used
// of 8.
Bytes ListValues(int32_t items, int32_t size, int32_t version) {
    return Concat({Hex("09"), I32(items), I32(size), I32(version)});
}

// An enumeration array whose first value is the stream's first value of that enumeration.
Bytes EnumArray(int32_t id, const std::string& type, const std::vector<int32_t>& values, int32_t* nextId) {
    Bytes out = Concat({Hex("07"), I32(id), Hex("00 01000000"), I32(static_cast<int32_t>(values.size())),
                        Hex("04"), Short(type), I32(2)});
    // Taken before the loop moves the counter on, this is the id of the first value, whose record
    // carries the class description. With *nextId at 13 and 8 values, the ids run from -13 to -20,
    // the later records point back to -13, and *nextId ends at 21.
    const int32_t metadata = -*nextId;
    for (size_t i = 0; i < values.size(); ++i) {
        // Inline values take negative ids from one counter shared through nextId, so arrays must
        // be built in stream order or the ids shift.
        const int32_t objectId = -(*nextId)++;
        // The first value spells out type name, member name and member type; later ones are short
        // records with their own id and the id of that description. Both kinds are followed by the
        // four value bytes.
        const Bytes record = i == 0 ? Concat({Hex("05"), I32(objectId), Short(type), I32(1), Short("value__"),
                                              Hex("00 08"), I32(2)})
                                    : Concat({Hex("01"), I32(objectId), I32(metadata)});
        out = Concat({out, record, I32(values[i])});
    }
    return out;
}

// Ids run on through the file: 1 for the root, 2 for the library, 3 to 7 for the five lists, 8 to
// 12 for their arrays. The enumeration values count on from 13 with a minus sign. A change to the
// number of lists therefore moves the later ids and the references to them.
Bytes ExpectedFirstRunPlayerFile() {
    const std::string elementList = LIST_PREFIX + "ElementStatus, " + LIBRARY + "]]";
    const std::string levelList = LIST_PREFIX + "LevelStatus, " + LIBRARY + "]]";
    Bytes out = Concat({
        Hex("00 01000000 ffffffff 01000000 00000000"),
        Hex("0c 02000000"),
        Short(LIBRARY),
        Hex("05 01000000"),
        Short("QEN.PlayerData"),
        I32(5),
        Short("ELEMENT_STATUSES"),
        Short("LEVEL_STATUSES_EARTH"),
        Short("LEVEL_STATUSES_WATER"),
        Short("LEVEL_STATUSES_AIR"),
        Short("LEVEL_STATUSES_FIRE"),
        Hex("03 03 03 03 03"),
        Short(elementList),
        Short(levelList),
        Short(levelList),
        Short(levelList),
        Short(levelList),
        I32(2),
        Hex("09 03000000 09 04000000 09 05000000 09 06000000 09 07000000"),
        // the lists: 6 of capacity 8 after 6 Adds and one write; 20 of 32 after 20 Adds (+1 for Earth)
        Hex("04 03000000"),
        Short(elementList),
        ListMembers("ElementStatus[]", false),
        ListValues(8, 6, 7),
        Hex("04 04000000"),
        Short(levelList),
        ListMembers("LevelStatus[]", false),
        ListValues(9, 20, 21),
        Hex("01 05000000 04000000"),
        ListValues(10, 20, 20),
        Hex("01 06000000 04000000"),
        ListValues(11, 20, 20),
        Hex("01 07000000 04000000"),
        ListValues(12, 20, 20),
    });
    int32_t nextId = 13;
    out = Concat({out, EnumArray(8, "ElementStatus", {1, 0, 0, 0, 0, 0, 0, 0}, &nextId)});
    // Guards the literal -21 in the loop below: the eight ElementStatus values use -13 to -20, so
    // the first LevelStatus value must get -21.
    EXPECT_EQ(nextId, 21);
    // The array has 32 slots for 20 entries, and unused slots are stored as 0, the same value as a
    // locked level. Entry 0 is set to 1, which decodes as CURRENT.
    std::vector<int32_t> earth(32, 0);
    earth[0] = 1;
    out = Concat({out, EnumArray(9, "LevelStatus", earth, &nextId)});
    // Later LevelStatus arrays reuse the metadata of the first LevelStatus value (object -21).
    for (int32_t id = 10; id <= 12; ++id) {
        // EnumArray doesn't fit here, because it would describe the class again for the first
        // value. With short records throughout, array 10 uses ids -53 to -84 and array 12 ends at
        // -148.
        out = Concat(
            {out, Hex("07"), I32(id), Hex("00 01000000"), I32(32), Hex("04"), Short("LevelStatus"), I32(2)});
        for (int i = 0; i < 32; ++i)
            out = Concat({out, Hex("01"), I32(-nextId++), I32(-21), I32(0)});
    }
    return Concat({out, Hex("0b")});
}

// Lists are 3 to 6 and arrays 7 to 10; no negative ids are needed, since plain ints have no
// records of their own. The int list's type name comes to 126 bytes, close to the 127 that still
// fit a one-byte length.
Bytes ExpectedFirstRunHintsFile() {
    const std::string intList =
        LIST_PREFIX +
        "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
    Bytes out = Concat({
        Hex("00 01000000 ffffffff 01000000 00000000"),
        Hex("0c 02000000"),
        Short(LIBRARY),
        Hex("05 01000000"),
        Short("QEN.HintsData"),
        I32(4),
        Short("USED_HINTS_EARTH"),
        Short("USED_HINTS_WATER"),
        Short("USED_HINTS_AIR"),
        Short("USED_HINTS_FIRE"),
        Hex("03 03 03 03"),
        Short(intList),
        Short(intList),
        Short(intList),
        Short(intList),
        I32(2),
        Hex("09 03000000 09 04000000 09 05000000 09 06000000"),
        Hex("04 03000000"),
        Short(intList),
        ListMembers("", true),
        ListValues(7, 20, 20),
        Hex("01 04000000 03000000"),
        ListValues(8, 20, 20),
        Hex("01 05000000 03000000"),
        ListValues(9, 20, 20),
        Hex("01 06000000 03000000"),
        ListValues(10, 20, 20),
    });
    // A primitive array is one header and the raw values: 32 entries of 4 bytes make the 128 zero
    // bytes.
    for (int32_t id = 7; id <= 10; ++id)
        out = Concat({out, Hex("0f"), I32(id), I32(32), Hex("08"), Bytes(128, 0)});
    return Concat({out, Hex("0b")});
}

// A file that can't be opened yields an empty vector rather than an error, so the caller has to
// check for that.
Bytes ReadReference(const std::string& name) {
    std::ifstream file(std::string(MARBLE_SOURCE_DIR) + "/tests/interop/reference/" + name + ".dat",
                       std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The index counts from 0. When one stream is a prefix of the other, the loop stops at the shorter
// length, so the reported index equals that size.
std::string HexDiff(const Bytes& expected, const Bytes& actual) {
    size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i])
        ++i;
    return "sizes " + std::to_string(expected.size()) + " / " + std::to_string(actual.size()) +
           ", first difference at byte " + std::to_string(i);
}

}  // namespace

TEST(SaveFileCodec, FirstRunSettingsFileIsExactlyTheHandWrittenBytes) {
    const Bytes bytes = Serialize(FirstRunDefaultData());
    EXPECT_EQ(bytes, FIRST_RUN_SETTINGS) << HexDiff(FIRST_RUN_SETTINGS, bytes);
    std::string error;
    // The reader gets the hand-written constant, not the writer's output, so a mistake shared by
    // both sides can't cancel out.
    const auto decoded = DeserializeDefaultData(FIRST_RUN_SETTINGS, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, FirstRunDefaultData());
}

TEST(SaveFileCodec, FirstRunPlayerFileHasTheRecordSequenceIdsAndListCounters) {
    const Bytes bytes = Serialize(FirstRunPlayerData());
    const Bytes expected = ExpectedFirstRunPlayerFile();
    EXPECT_EQ(bytes, expected) << HexDiff(expected, bytes);

    std::string error;
    const auto decoded = DeserializePlayerData(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->ELEMENT_STATUSES.Capacity(), 8);
    EXPECT_EQ(decoded->ELEMENT_STATUSES.Count(), 6);
    EXPECT_EQ(decoded->ELEMENT_STATUSES.Version(), 7);
    EXPECT_EQ(decoded->ELEMENT_STATUSES[0], ElementStatus::OPEN);
    for (ElementTypes e : {ElementTypes::EARTH, ElementTypes::WATER, ElementTypes::AIR, ElementTypes::FIRE}) {
        const NetList<LevelStatus>& levels = *decoded->LevelStatuses(e);
        EXPECT_EQ(levels.Capacity(), 32);
        EXPECT_EQ(levels.Count(), 20);
        EXPECT_EQ(levels.Version(), e == ElementTypes::EARTH ? 21 : 20);
        EXPECT_EQ(levels[0], e == ElementTypes::EARTH ? LevelStatus::CURRENT : LevelStatus::LOCKED);
    }
}

TEST(SaveFileCodec, FirstRunHintsFileHasTheRecordSequenceIdsAndListCounters) {
    const Bytes bytes = Serialize(FirstRunHintsData());
    const Bytes expected = ExpectedFirstRunHintsFile();
    EXPECT_EQ(bytes, expected) << HexDiff(expected, bytes);
    std::string error;
    const auto decoded = DeserializeHintsData(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, FirstRunHintsData());
}

// The reference files were written by the platform's own formatter from the same states
// (tests/interop/run.sh); our writer must produce them byte for byte and our reader must read them back.
TEST(SaveFileCodec, MatchesTheFormattersReferenceFilesAndRoundTrips) {
    const auto states = InteropStates::All();
    // The fixed count makes a state dropped from the list fail here instead of quietly shrinking
    // the test. Adding a state means changing this number too.
    ASSERT_EQ(states.size(), 19u);
    for (const auto& [name, state] : states) {
        SCOPED_TRACE(name);
        const Bytes reference = ReadReference(name);
        ASSERT_FALSE(reference.empty());
        // The generic lambda is instantiated per record type, and Record picks the matching
        // Deserialize. A failed ASSERT inside leaves just the lambda, so the loop goes on to the
        // next state.
        std::visit(
            [&](const auto& data) {
                using Record = std::decay_t<decltype(data)>;
                const Bytes bytes = Serialize(data);
                EXPECT_EQ(bytes, reference) << HexDiff(reference, bytes);
                std::string error;
                const std::optional<Record> fromReference = Deserialize<Record>(reference, &error);
                ASSERT_TRUE(fromReference) << error;
                EXPECT_TRUE(*fromReference == data);
                const std::optional<Record> fromOurs = Deserialize<Record>(bytes, &error);
                ASSERT_TRUE(fromOurs) << error;
                EXPECT_TRUE(*fromOurs == data);
            },
            state);
    }
}

TEST(SaveFileCodec, BytesAfterMessageEndAreIgnored) {
    // An older, longer file overwritten in place leaves its tail behind.
    PlayerData data = FirstRunPlayerData();
    // Makes the state differ from the tail, which comes from an unchanged first run, so values
    // picked up from the tail would show in the comparison.
    data.LEVEL_STATUSES_AIR.Set(3, LevelStatus::SKIPPED);
    Bytes bytes = Serialize(data);
    const Bytes tail = Serialize(FirstRunPlayerData());
    // The tail starts 100 bytes into a stream, so it has no header of its own at the front.
    bytes.insert(bytes.end(), tail.begin() + 100, tail.end());
    bytes.insert(bytes.end(), {0xFF, 0x00, 0x07});
    std::string error;
    const auto decoded = DeserializePlayerData(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(*decoded, data);
}

TEST(SaveFileCodec, FilesOfAnotherBuildWithAnotherLibraryNameReadTheSame) {
    // This name has 81 bytes. Built into a list type name as above, it gives 35 + 15 + 81 + 2 =
    // 133 for ElementStatus, which is past 127 and so needs a two-byte length prefix.
    const std::string other =
        "Elements.Game, Version=2.13.0.1, Culture=neutral, PublicKeyToken=0123456789abcdef";
    PlayerData player = FirstRunPlayerData();
    player.ELEMENT_STATUSES.Set(0, ElementStatus::COMPLETED);
    HintsData hints = FirstRunHintsData();
    hints.USED_HINTS_WATER.Set(2, 3);
    DefaultData settings = FirstRunDefaultData();
    settings.RATE_SHOW_ELEMENT = ElementTypes::WATER;
    std::string error;
    const Bytes playerBytes = Serialize(player, other);
    // Shows that the other name reached the bytes; without that, the reads below would prove
    // nothing.
    ASSERT_NE(playerBytes, Serialize(player));
    // An empty optional is unequal to a value, so a failed read fails this line too.
    EXPECT_EQ(DeserializePlayerData(playerBytes, &error), player) << error;
    EXPECT_EQ(DeserializeHintsData(Serialize(hints, other), &error), hints) << error;
    EXPECT_EQ(DeserializeDefaultData(Serialize(settings, other), &error), settings) << error;
}

TEST(SaveFileCodec, MembersAreMatchedByNameNotPosition) {
    DefaultData data = FirstRunDefaultData();
    data.IS_SOUND_ON = false;  // music stays on
    Bytes bytes = Serialize(data);
    // Just the two names trade places; both members are Booleans, so the type table stays valid.
    // The stored values remain 00 then 01, and the 00 now belongs to IS_MUSIC_ON.
    ASSERT_TRUE(ReplaceFirst(bytes, Concat({Short("IS_SOUND_ON"), Short("IS_MUSIC_ON")}),
                             Concat({Short("IS_MUSIC_ON"), Short("IS_SOUND_ON")})));
    std::string error;
    const auto decoded = DeserializeDefaultData(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_TRUE(decoded->IS_SOUND_ON);
    EXPECT_FALSE(decoded->IS_MUSIC_ON);
}

TEST(SaveFileCodec, EntriesPastTheSizeAreReadAsZeroAndWrittenAsZero) {
    // Some runtimes leave removed values in the storage; they must not come back.
    Bytes bytes = Serialize(FirstRunHintsData());
    // The header is 10 bytes and entries take 4, so entry 25 starts 110 bytes after the match.
    // Writing its lowest byte makes the little-endian value 9. Index 25 lies past the 20 used
    // entries but inside the capacity of 32.
    const Bytes arrayStart = Concat({Hex("0f"), I32(7), I32(32), Hex("08")});
    const auto at = std::search(bytes.begin(), bytes.end(), arrayStart.begin(), arrayStart.end());
    ASSERT_NE(at, bytes.end());
    *(at + static_cast<std::ptrdiff_t>(arrayStart.size()) + 4 * 25) = 9;  // entry 25 of USED_HINTS_EARTH
    std::string error;
    const auto decoded = DeserializeHintsData(bytes, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->USED_HINTS_EARTH.Storage()[25], 0);
    EXPECT_EQ(Serialize(*decoded), Serialize(FirstRunHintsData()));
}

TEST(SaveFileCodec, ListsReadFromAFileCountOnFromTheirStoredVersion) {
    std::string error;
    auto data = DeserializePlayerData(Serialize(FirstRunPlayerData()), &error);
    ASSERT_TRUE(data) << error;
    // Earth was stored with version 21, so one Set after loading must give 22; a counter restarted
    // on load would give 1.
    data->LEVEL_STATUSES_EARTH.Set(1, LevelStatus::CURRENT);
    const auto again = DeserializePlayerData(Serialize(*data), &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->LEVEL_STATUSES_EARTH.Version(), 22);
    EXPECT_EQ(again->LEVEL_STATUSES_EARTH.Capacity(), 32);
    EXPECT_EQ(again->LEVEL_STATUSES_EARTH[1], LevelStatus::CURRENT);
}

TEST(SaveFileCodec, EveryFileOfOneKindHasTheSameLengthWhileCapacitiesStay) {
    // Files are rewritten without truncation, so a shorter file would leave stale bytes behind.
    DefaultData settings = FirstRunDefaultData();
    // Integers and enumeration values take four bytes whatever they hold, so -1 needs as much room
    // as 0.
    settings.VERSION = -1;
    settings.RATE_STATUS = RateStatus::COMPLETED;
    settings.RATE_SHOW_ELEMENT = ElementTypes::FUN;
    EXPECT_EQ(Serialize(settings).size(), Serialize(FirstRunDefaultData()).size());
    PlayerData player = FirstRunPlayerData();
    // The Sets overwrite existing entries, so the array keeps its 32 records and just value and
    // version bytes change.
    for (int i = 0; i < 20; ++i)
        player.LEVEL_STATUSES_FIRE.Set(i, LevelStatus::SKIPPED);
    EXPECT_EQ(Serialize(player).size(), Serialize(FirstRunPlayerData()).size());
}
