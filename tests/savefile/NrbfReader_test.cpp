/*
 * Damages the serialized first-run files in known ways and checks that decoding refuses them with
 * a fitting reason. FirstRun produces the bytes of one record kind, a test alters them, and Decode
 * turns the answer into one string, where an empty one means accepted. Named corruptions each
 * expect their own message, while the sweeps over prefixes and single bytes cover the positions in
 * between.
 */
#include "savefile/NrbfReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "savefile/FirstRunData.h"
#include "savefile/SaveFileCodec.h"
#include "tests/savefile/NrbfTestBytes.h"

using namespace QEN;

namespace {

// Selects both the file to write and the record to read it as; giving FirstRun and Decode
// different kinds tests a file of the wrong record.
enum class Kind { SETTINGS, PLAYER, HINTS };

Bytes FirstRun(Kind kind) {
    switch (kind) {
        case Kind::SETTINGS:
            return Serialize(FirstRunDefaultData());
        case Kind::PLAYER:
            return Serialize(FirstRunPlayerData());
        case Kind::HINTS:
            return Serialize(FirstRunHintsData());
    }
    // Reached only by a value outside the enumeration, since each named kind returns above.
    return {};
}

// Decodes as the record of `kind`; returns the error text, or "" when the stream was accepted.
std::string Decode(Kind kind, const Bytes& bytes) {
    std::string error;
    bool ok = false;
    switch (kind) {
        case Kind::SETTINGS:
            ok = DeserializeDefaultData(bytes, &error).has_value();
            break;
        case Kind::PLAYER:
            ok = DeserializePlayerData(bytes, &error).has_value();
            break;
        case Kind::HINTS:
            ok = DeserializeHintsData(bytes, &error).has_value();
            break;
    }
    if (ok) return "";
    // A refusal without text must not come back as an empty string, which callers take as
    // accepted.
    return error.empty() ? "(no reason given)" : error;
}

// One named change to a first-run file. As only the first match is replaced, `from` has to be long
// enough to hit the intended record and not the same bytes earlier in the file. `to` may differ in
// length, which shifts everything after it.
struct Corruption {
    const char* name;
    Kind kind;
    Bytes from;  // replaced at its first occurrence in the first-run file of `kind`
    Bytes to;
    const char* reason;  // a fragment of the expected error text
};

// The record kind byte is followed by four little-endian integers: the root id, the header id and
// the major and minor format version. The cases below change the kind, the root id to 99 (63 in
// hex) or the major version to 2.
const Bytes HEADER = Hex("00 01000000 ffffffff 01000000 00000000");
// Record kind, library id 2 and the first byte of the name's length prefix. The prefix holds seven
// bits per byte, lowest first, so ffffffff07 is the largest 31-bit length and ffffffff7f goes
// beyond it.
const Bytes LIBRARY_RECORD = Hex("0c 02000000 45");
const Bytes ELEMENT_ITEMS = Concat({Hex("09"), I32(8), I32(6), I32(7)});  // list 3: _items, _size, _version
// After the id come the array kind, the rank and the length, and the corruptions below alter each
// of these in turn.
const Bytes ELEMENT_ARRAY = Concat({Hex("07"), I32(8), Hex("00"), I32(1), I32(8)});  // array 8 of 8 entries
const Bytes LEVEL_LIST_5 = Concat({Hex("01"), I32(5), I32(4)});            // ClassWithId 5, metadata 4
// The first number is the value's own id and the second the id whose metadata it reuses. Replacing
// -22 with -21 therefore defines an id twice, and replacing -21 with -13 points to the metadata of
// a different enumeration.
const Bytes SECOND_LEVEL_VALUE = Concat({Hex("01"), I32(-22), I32(-21)});  // in Earth's array
// Record kind, array id, length and primitive type. The oversized length 0x40000000 used below
// means 2^32 bytes at four bytes an entry, which is 0 in 32-bit arithmetic, so the reader's length
// check must not multiply in 32 bits.
const Bytes HINT_ARRAY_7 = Concat({Hex("0f"), I32(7), I32(32), Hex("08")});
// The first 8 bytes give the type of each member, and the other 6 give the primitive type of the
// six members marked 00. Changing the first byte thus alters a member's type, while changing the
// ninth alters the first member from Int32 to Boolean.
const Bytes SETTINGS_TYPES = Hex("00 00 00 00 00 00 04 04 08 01 01 01 01 01");
// The values in member order: one Int32, five Booleans of one byte each, then the start of the
// next record with its id. The Boolean case sets the second flag to 2.
const Bytes SETTINGS_FLAGS = Concat({I32(0), Hex("01 01 00 00 00 05"), I32(-3)});

// Each entry has to fail for its own reason, so a change leaves the bytes before it valid and the
// expected fragment names the exact check. Numbers in a fragment, such as size 9 against a storage
// of 8, come from the replaced bytes and must change with them.
const std::vector<Corruption> CORRUPTIONS = {
    {"first record is not a header", Kind::SETTINGS, HEADER,
     Concat({Hex("01"), Bytes(HEADER.begin() + 1, HEADER.end())}), "first record kind"},
    {"format version 2.0", Kind::SETTINGS, HEADER, Hex("00 01000000 ffffffff 02000000 00000000"),
     "format version"},
    {"root id names nothing", Kind::SETTINGS, HEADER, Hex("00 63000000 ffffffff 01000000 00000000"),
     "root object 99 is not defined"},
    {"library name longer than the stream", Kind::SETTINGS, LIBRARY_RECORD, Hex("0c 02000000 ffffffff07"),
     "stream ends inside library name"},
    {"string length beyond 31 bits", Kind::SETTINGS, LIBRARY_RECORD, Hex("0c 02000000 ffffffff7f"),
     "too large"},
    {"huge member count", Kind::SETTINGS, Concat({Short("QEN.DefaultData"), I32(8)}),
     Concat({Short("QEN.DefaultData"), I32(0x7FFFFFFF)}), "members, expected 8"},
    {"unknown class", Kind::PLAYER, Short("QEN.PlayerData"), Short("QEN.PlayerDatb"), "is not accepted"},
    {"unknown member", Kind::SETTINGS, Short("VERSION"), Short("VERSIOM"), "unknown or repeated"},
    {"repeated member", Kind::SETTINGS, Short("IS_MUSIC_ON"), Short("IS_SOUND_ON"), "unknown or repeated"},
    {"member typed as a string", Kind::SETTINGS, SETTINGS_TYPES,
     Hex("01 00 00 00 00 00 04 04 08 01 01 01 01 01"), "member type is 1, expected 0"},
    {"Int32 member typed Boolean", Kind::SETTINGS, SETTINGS_TYPES,
     Hex("00 00 00 00 00 00 04 04 01 01 01 01 01 01"), "primitive type is 1, expected 8"},
    {"enumeration member of another enumeration", Kind::SETTINGS, Short("RateStatus"), Short("LevelStatus"),
     "has type"},
    {"library used before it is defined", Kind::SETTINGS, Concat({Short("RateStatus"), I32(2)}),
     Concat({Short("RateStatus"), I32(7)}), "library id 7"},
    {"Boolean value 2", Kind::SETTINGS, SETTINGS_FLAGS, Concat({I32(0), Hex("01 02 00 00 00 05"), I32(-3)}),
     "Boolean value 2"},
    {"null where a list belongs", Kind::PLAYER, Concat({Hex("09"), I32(3)}), Concat({Hex("0a"), I32(3)}),
     "record kind of a reference is 10"},
    {"dangling reference", Kind::PLAYER, Concat({Hex("09"), I32(3)}), Concat({Hex("09"), I32(99)}),
     "undefined object 99"},
    {"list member refers to a list of another type", Kind::PLAYER,
     Concat({Hex("09"), I32(3), Hex("09"), I32(4)}), Concat({Hex("09"), I32(4), Hex("09"), I32(3)}),
     "of another type"},
    {"storage refers to a list", Kind::PLAYER, ELEMENT_ITEMS, Concat({Hex("09"), I32(4), I32(6), I32(7)}),
     "of another type"},
    {"size larger than the storage", Kind::PLAYER, ELEMENT_ITEMS, Concat({Hex("09"), I32(8), I32(9), I32(7)}),
     "size 9 does not fit its storage of 8"},
    {"negative size", Kind::PLAYER, ELEMENT_ITEMS, Concat({Hex("09"), I32(8), I32(-1), I32(7)}), "size -1"},
    {"id defined twice", Kind::PLAYER, LEVEL_LIST_5, Concat({Hex("01"), I32(4), I32(4)}),
     "id 4 is defined twice"},
    {"inline value reuses an id", Kind::PLAYER, SECOND_LEVEL_VALUE, Concat({Hex("01"), I32(-21), I32(-21)}),
     "id -21 is defined twice"},
    {"object id 0", Kind::PLAYER, LEVEL_LIST_5, Concat({Hex("01"), I32(0), I32(4)}), "object id 0"},
    {"unknown metadata id", Kind::PLAYER, LEVEL_LIST_5, Concat({Hex("01"), I32(5), I32(44)}),
     "metadata id 44 is unknown"},
    {"stand-alone enumeration object", Kind::SETTINGS,
     Concat({Short("value__"), Hex("00 08 02000000 00000000 0b")}),
     Concat({Short("value__"), Hex("00 08 02000000 00000000 01 05000000 fdffffff 00000000 0b")}),
     "stand-alone"},
    {"value of another enumeration", Kind::PLAYER, SECOND_LEVEL_VALUE,
     Concat({Hex("01"), I32(-22), I32(-13)}), "expected a LevelStatus value"},
    {"huge array length", Kind::PLAYER, ELEMENT_ARRAY,
     Concat({Hex("07"), I32(8), Hex("00"), I32(1), I32(0x7FFFFFFF)}), "does not fit the remaining bytes"},
    {"negative array length", Kind::PLAYER, ELEMENT_ARRAY,
     Concat({Hex("07"), I32(8), Hex("00"), I32(1), I32(-1)}), "array length -1"},
    {"two-dimensional array", Kind::PLAYER, ELEMENT_ARRAY,
     Concat({Hex("07"), I32(8), Hex("00"), I32(2), I32(8)}), "array rank 2"},
    {"jagged array kind", Kind::PLAYER, ELEMENT_ARRAY, Concat({Hex("07"), I32(8), Hex("01"), I32(1), I32(8)}),
     "array kind"},
    {"huge primitive array", Kind::HINTS, HINT_ARRAY_7,
     Concat({Hex("0f"), I32(7), I32(0x40000000), Hex("08")}), "does not fit the remaining bytes"},
    {"primitive array of another type", Kind::HINTS, HINT_ARRAY_7,
     Concat({Hex("0f"), I32(7), I32(32), Hex("09")}), "array primitive type"},
    {"record kind not accepted", Kind::HINTS, HINT_ARRAY_7, Concat({Hex("06"), I32(7), I32(32), Hex("08")}),
     "record kind 6 is not accepted"},
};

}  // namespace

TEST(NrbfReader, RejectsCorruptedAndHostileStreamsWithAReason) {
    for (const Corruption& c : CORRUPTIONS) {
        SCOPED_TRACE(c.name);
        Bytes bytes = FirstRun(c.kind);
        // If the first-run data or its encoding changes, a pattern may no longer occur. The ASSERT
        // then ends the whole test, since an unaltered file would decode and prove nothing.
        ASSERT_TRUE(ReplaceFirst(bytes, c.from, c.to)) << "the pattern is not in the file";
        // An accepted stream fails here as well, because Decode then returns an empty string that
        // contains no fragment.
        EXPECT_NE(Decode(c.kind, bytes).find(c.reason), std::string::npos) << Decode(c.kind, bytes);
    }
}

TEST(NrbfReader, RejectsAFileOfAnotherRecord) {
    // Both files are valid in themselves, so only the check of the root object's class can tell
    // them apart.
    EXPECT_NE(Decode(Kind::PLAYER, FirstRun(Kind::HINTS))
                  .find("root object is QEN.HintsData, expected QEN.PlayerData"),
              std::string::npos);
    EXPECT_NE(Decode(Kind::SETTINGS, FirstRun(Kind::PLAYER)).find("expected QEN.DefaultData"),
              std::string::npos);
}

TEST(NrbfReader, RejectsEveryTruncation) {
    for (Kind kind : {Kind::SETTINGS, Kind::PLAYER, Kind::HINTS}) {
        const Bytes whole = FirstRun(kind);
        // The whole file must decode first; otherwise the prefixes could be refused for a reason
        // that has nothing to do with their length.
        ASSERT_EQ(Decode(kind, whole), "");
        // Starts with an empty input and goes up to the file without its last byte, so even a
        // stream lacking only its end is refused.
        for (size_t length = 0; length < whole.size(); ++length) {
            const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            ASSERT_NE(Decode(kind, prefix), "") << "accepted a prefix of " << length << " bytes";
        }
    }
}

TEST(NrbfReader, ATailOfAnyLengthAfterMessageEndIsIgnored) {
    Bytes bytes = FirstRun(Kind::SETTINGS);
    // The padding is no valid record data, so decoding succeeds only if reading stops at the end
    // of the message.
    bytes.resize(3 * NrbfReader::MAX_STREAM_BYTES, 0xAB);
    EXPECT_EQ(Decode(Kind::SETTINGS, bytes), "");
    // A stream that needs more than the reader looks at does not decode, whatever follows.
    Bytes longName = FirstRun(Kind::SETTINGS);
    // The length bytes 80 80 40 carry 0x40 shifted left by 14 bits, which is 1048576. The resize
    // comes after the replacement because the longer prefix changes the file's size.
    ASSERT_TRUE(ReplaceFirst(longName, LIBRARY_RECORD, Hex("0c 02000000 808040")));  // 1 MB name
    longName.resize(2 * NrbfReader::MAX_STREAM_BYTES, 0x41);
    EXPECT_NE(Decode(Kind::SETTINGS, longName).find("stream ends inside library name"), std::string::npos);
}

// Every single-byte change either still decodes or gives a reason; under the sanitizers this also shows
// that no change makes the reader read outside the input.
TEST(NrbfReader, SurvivesEverySingleByteChange) {
    for (Kind kind : {Kind::SETTINGS, Kind::HINTS, Kind::PLAYER}) {
        const Bytes whole = FirstRun(kind);
        for (size_t i = 0; i < whole.size(); ++i) {
            // 0x7F is the largest one-byte length and 0xFF sets the bit that continues a length
            // into the next byte. The last value always differs from the original, even for 0xFF,
            // where the cast wraps it to 0.
            for (uint8_t value :
                 {uint8_t{0x00}, uint8_t{0x7F}, uint8_t{0xFF}, static_cast<uint8_t>(whole[i] + 1)}) {
                // A fresh copy for each value keeps the test to one changed byte at a time.
                Bytes changed = whole;
                changed[i] = value;
                (void)Decode(kind, changed);
            }
        }
    }
}
