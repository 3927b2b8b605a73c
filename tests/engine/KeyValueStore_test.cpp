/*
 * Tests the store mainly through its file: a store is opened on a directory, changed, and then a
 * new store is opened there or the raw text is read. The constructor loads the file, and the
 * setters and deletions write it before they return, so no closing call is needed. Problems with
 * the file reach the log, while the store itself stays usable in memory.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/platform/FileSystem.h"
#include "support/TempDir.h"

namespace {

void WriteText(const std::string& path, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before a store opens it. Binary mode leaves line breaks as they are.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(FileSystem::ReadFile(path, &bytes, &error)) << error;
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(KeyValueStore, ValuesSurviveANewStoreOnTheSameDirectory) {
    TempDir dir;
    // The length is given because the text holds a zero byte, where a plain conversion would stop.
    // The 36 bytes are 35 characters, the inner zero among them, and the literal's closing zero.
    const std::string oddKey = std::string("with space, colon: and\nline break\0!", 36);
    {
        KeyValueStore store(dir.Path());
        EXPECT_TRUE(store.SetString("TrackStatusChanged", "yes"));
        // The lowest int is written as a subtraction because 2147483648 does not fit an int, even
        // with a minus in front.
        EXPECT_TRUE(store.SetInt("count", -2147483647 - 1));
        EXPECT_TRUE(store.SetFloat("volume", 0.1f));
        EXPECT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
        // The value looks like the file's own length prefix and has a line break, so loading must
        // go by the counted length.
        EXPECT_TRUE(store.SetString(oddKey, "7:bytes\n 12"));
        EXPECT_TRUE(store.SetString("", ""));
    }
    KeyValueStore store(dir.Path());
    EXPECT_EQ(store.GetString("TrackStatusChanged"), "yes");
    EXPECT_EQ(store.GetInt("count"), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);  // exact bits, not a rounded decimal
    // NaN is unequal to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetString(oddKey), "7:bytes\n 12");
    EXPECT_TRUE(store.HasKey(""));
}

TEST(KeyValueStore, AbsentKeysAndOtherTypesReadAsTheFallback) {
    TempDir dir;
    KeyValueStore store(dir.Path());
    store.SetInt("number", 5);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    // A number is not converted to text: the stored 5 gives the fallback, not "5".
    EXPECT_EQ(store.GetString("number", "none"), "none");
    EXPECT_EQ(store.GetFloat("number"), 0.0f);
    store.SetString("number", "five");  // a key changes type with its value
    EXPECT_EQ(store.GetInt("number", -1), -1);
    EXPECT_EQ(store.GetString("number"), "five");
}

TEST(KeyValueStore, DeletionsAreWrittenAtOnce) {
    TempDir dir;
    {
        KeyValueStore store(dir.Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        EXPECT_TRUE(store.DeleteKey("b"));
        // Deleting a key that is not there counts as success.
        EXPECT_TRUE(store.DeleteKey("absent"));
    }
    {
        KeyValueStore store(dir.Path());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.DeleteAll());
    }
    KeyValueStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    // DeleteAll leaves a valid file with a count of zero rather than removing it.
    EXPECT_EQ(ReadText(store.FilePath()), "marble-kv 1 0\n");
}

TEST(KeyValueStore, FileFormatIsTheDocumentedText) {
    TempDir dir;
    KeyValueStore store(dir.Path());
    store.SetString("name", "two\nlines");
    store.SetInt("level", -12);
    store.SetFloat("speed", 1.0f);
    // The header has the version and the number of entries. An entry is a type letter, the key
    // with its length, and the value; text values carry a length too, so the break inside the 9
    // bytes of "two\nlines" does not end the entry. Floats are stored as their bits, 3f800000 for
    // 1.0. Here the entries stand in key order, not in the order they were set.
    EXPECT_EQ(ReadText(store.FilePath()),
              "marble-kv 1 3\n"
              "i 5:level -12\n"
              "s 4:name 9:two\nlines\n"
              "f 5:speed 3f800000\n");
}

TEST(KeyValueStore, AnUnreadableFileStartsEmptyAndIsLogged) {
    const char* const CORRUPT[] = {
        "",
        "marble-kv 2 0\n",                     // a version we do not know
        "marble-kv 1 1\n",                     // entry missing
        "marble-kv 1 1\ni 1:a 5",              // no line break
        "marble-kv 1 1\ni 1:a 99999999999\n",  // out of range
        "marble-kv 1 1\nf 1:a 3f80\n",         // short float
        "marble-kv 1 1\ns 1:a 50:short\n",     // text longer than the file
        "marble-kv 1 1\nx 1:a 1\n",            // unknown type
        "marble-kv 1 2\ni 1:a 1\ni 1:a 2\n",   // repeated key
        "marble-kv 1 1\ni 1:a 1\ntrailing",
        "marble-kv 1 99999999999999999999\n",
    };
    for (const char* text : CORRUPT) {
        SCOPED_TRACE(text);
        TempDir dir;
        WriteText(dir.File(std::string(KeyValueStore::DEFAULT_FILE_NAME)), text);
        // Must exist before the store, because the file is read and the error logged in the
        // constructor.
        LogCapture log;
        KeyValueStore store(dir.Path());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Key-value store unreadable"));
        // Loading is all or nothing: in the repeated-key and trailing-text cases the first entry
        // is well formed, yet it must not remain.
        EXPECT_FALSE(store.HasKey("a"));
        store.SetInt("b", 1);  // and it can be written again
        EXPECT_EQ(KeyValueStore(dir.Path()).GetInt("b"), 1);
    }
}

TEST(KeyValueStore, AMissingFileIsAFirstRunNotAnError) {
    TempDir dir;
    LogCapture log;
    KeyValueStore store(dir.Path());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Opening a store does not create its file.
    EXPECT_FALSE(FileSystem::Exists(store.FilePath()));
}

TEST(KeyValueStore, AFailedWriteIsLoggedAndTheValueKept) {
    TempDir dir;
    LogCapture log;
    KeyValueStore store(dir.File("no/such/dir"));
    EXPECT_FALSE(store.SetInt("a", 4));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Key-value store not saved"));
    // The value is kept in memory although SetInt returned false, so it can still be read from
    // this store.
    EXPECT_EQ(store.GetInt("a"), 4);
}
