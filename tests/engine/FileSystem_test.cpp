/*
 * Tests the file functions against real directories, with a fresh TempDir for each test that needs
 * files. Contents go in through WriteFileAtomic and come back through ReadFile or ReadPrefix,
 * while directory listings show what a write left beside its target. An atomic write prepares a
 * temporary file, keeps the former contents as a .bak file and renames the new file into place.
 * Failures are checked by their result and, in most cases, by the path or system reason in the
 * error text.
 */
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/FileFaults.h"
#include "support/TempDir.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The directory's entries, sorted.
std::vector<std::string> Entries(const TempDir& dir) {
    std::vector<std::string> names = FileSystem::ListDirectory(dir.Path());
    // The tests compare whole lists, so the order must not depend on how the directory is
    // enumerated.
    std::sort(names.begin(), names.end());
    return names;
}

// A failed read is recorded with EXPECT because ASSERT needs a function returning void. The caller
// then goes on and compares whatever was read.
std::string Contents(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(FileSystem::ReadFile(path, &bytes, &error)) << error;
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(FileSystem, AtomicWriteReplacesTheFileAndKeepsThePreviousVersion) {
    TempDir dir;
    const std::string path = dir.File("plyr.dat");
    std::string error;
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, Bytes("first"), &error)) << error;
    EXPECT_EQ(Contents(path), "first");
    EXPECT_FALSE(FileSystem::Exists(FileSystem::BackupPath(path)));  // nothing to keep on the first write

    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, Bytes("second, longer"), &error)) << error;
    EXPECT_EQ(Contents(path), "second, longer");
    EXPECT_EQ(Contents(path + ".bak"), "first");

    // The backup goes back one version: after this write it holds the second text, and "first" is
    // gone.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, Bytes("3"), &error)) << error;
    EXPECT_EQ(Contents(path), "3");  // a shorter file leaves no tail
    EXPECT_EQ(Contents(path + ".bak"), "second, longer");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"plyr.dat", "plyr.dat.bak"})) << "no temporary left";

    // Empty contents are a valid file, not a request to remove it or a failure.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, {}, &error)) << error;
    EXPECT_EQ(Contents(path), "");
}

TEST(FileSystem, AFailedAtomicWriteReportsWhyAndLeavesTheOldFile) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(FileSystem::WriteFileAtomic(dir.File("missing/plyr.dat"), Bytes("x"), &error));
    // The dot after plyr.dat matters: the file that could not be created is the temporary one,
    // whose name continues after the target's.
    EXPECT_NE(error.find("missing/plyr.dat."), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    // A directory in the way of the rename: the write fails, the directory and its contents stay.
    const std::string blocked = dir.File("blocked");
    // The inner directory makes the target non-empty, so a write that cleared its target first
    // would be noticed below.
    std::filesystem::create_directories(blocked + "/inside");
    // Cleared so that the check for a message cannot pass on the text left by the first failure.
    error.clear();
    EXPECT_FALSE(FileSystem::WriteFileAtomic(blocked, Bytes("x"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"blocked"})) << "no temporary left";
}

// Writers do not share temporary names: one that a crashed writer (or another copy) left stays as it was.
TEST(FileSystem, TemporaryFilesHaveNamesOfTheirOwn) {
    TempDir dir;
    const std::string path = dir.File("plyr.dat");
    // Has the shape of a temporary name for path: the target, two numbers joined by a dash, then
    // .tmp.
    const std::string foreign = path + ".999999-0.tmp";
    std::string error;
    ASSERT_TRUE(FileSystem::WriteFileAtomic(foreign, Bytes("other"), &error)) << error;
    // The first write creates the file and the next two replace it, which also produces the .bak.
    // The listing below then shows that the writer's own temporaries are gone and the foreign one
    // is not.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(FileSystem::WriteFileAtomic(path, Bytes("mine " + std::to_string(i)), &error)) << error;
    EXPECT_EQ(Contents(foreign), "other");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"plyr.dat", "plyr.dat.999999-0.tmp", "plyr.dat.bak"}));

    // A temporary is named after the file or its .bak, followed by .tmp or by digits, a dash,
    // digits and .tmp. Both numbers are needed, so "x-1" and "12-" are refused, and a name built
    // on another file does not match.
    const struct {
        const char* name;
        bool temporary;
    } names[] = {
        {"plyr.dat.123-4.tmp", true}, {"plyr.dat.bak.123-0.tmp", true}, {"plyr.dat.tmp", true},
        {"plyr.dat", false},          {"plyr.dat.x-1.tmp", false},      {"plyr.dat.12-.tmp", false},
        {"hnts.dat.1-2.tmp", false},  {"plyr.dat.unreadable-5", false},
    };
    for (const auto& n : names)
        EXPECT_EQ(FileSystem::IsTemporaryOf(n.name, "plyr.dat"), n.temporary) << n.name;
}

TEST(FileSystem, ReadPrefixReadsNoMoreThanAskedAndTellsMissingFromUnreadable) {
    TempDir dir;
    const std::string path = dir.File("dflt.dat");
    std::string error;
    // 10000 letters and the 4 of "tail" make 10004 bytes, so a limit of 5000 cuts the file and one
    // of 1048576 returns all of it without an error.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, Bytes(std::string(10000, 'a') + "tail"), &error)) << error;
    std::vector<uint8_t> bytes;
    EXPECT_EQ(FileSystem::ReadPrefix(path, 5000, &bytes, &error), FileSystem::ReadStatus::OK);
    EXPECT_EQ(bytes.size(), 5000u);
    EXPECT_EQ(FileSystem::ReadPrefix(path, 1u << 20, &bytes, &error), FileSystem::ReadStatus::OK);
    EXPECT_EQ(bytes.size(), 10004u);
    EXPECT_EQ(FileSystem::ReadPrefix(dir.File("none.dat"), 10, &bytes, &error),
              FileSystem::ReadStatus::MISSING);
    // The directory exists but cannot be read as a file, so the result is FAILED; MISSING is kept
    // for a path with nothing there.
    EXPECT_EQ(FileSystem::ReadPrefix(dir.Path(), 10, &bytes, &error), FileSystem::ReadStatus::FAILED);
}

TEST(FileSystem, InjectedFaultsFailTheCallWithTheirErrorAndTouchNothing) {
    TempDir dir;
    const std::string path = dir.File("plyr.dat");
    std::string error;
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, Bytes("kept"), &error)) << error;
    {
        // The hook is asked about an operation on a path and returns an errno value, or 0 to let
        // it proceed. Reads and other operations get different codes, so the messages below show
        // which fault was reported.
        FileFaults faults([&](FileSystem::Operation op, const std::string& p) {
            if (p != path) return 0;
            return op == FileSystem::Operation::READ ? EACCES : EIO;
        });
        std::vector<uint8_t> bytes;
        EXPECT_EQ(FileSystem::ReadPrefix(path, 100, &bytes, &error), FileSystem::ReadStatus::FAILED);
        EXPECT_NE(error.find(std::strerror(EACCES)), std::string::npos) << error;
        EXPECT_FALSE(FileSystem::ReadFile(path, &bytes, &error));
        EXPECT_FALSE(FileSystem::WriteFileAtomic(path, Bytes("lost"), &error));
        EXPECT_NE(error.find(std::strerror(EIO)), std::string::npos) << error;
        // A path the hook does not name still works while the faults are in place.
        EXPECT_TRUE(FileSystem::WriteFileAtomic(dir.File("other.dat"), Bytes("x"), &error)) << error;
    }
    // Read after the inner scope has ended, since the hook would otherwise fail this read too. The
    // missing .bak shows that the refused write stopped before making a backup.
    EXPECT_EQ(Contents(path), "kept");
    EXPECT_FALSE(FileSystem::Exists(path + ".bak"));
}

TEST(FileSystem, ReadFileNamesThePathAndTheReason) {
    TempDir dir;
    // Filled beforehand so that the check for empty shows that a failed read clears old contents.
    std::vector<uint8_t> bytes{1, 2, 3};
    std::string error;
    EXPECT_FALSE(FileSystem::ReadFile(dir.File("none.dat"), &bytes, &error));
    EXPECT_TRUE(bytes.empty());
    EXPECT_NE(error.find("none.dat"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_FALSE(FileSystem::ReadFile(dir.Path(), &bytes, &error));  // a directory is not a file
}

TEST(FileSystem, RemoveAndRename) {
    TempDir dir;
    const std::string a = dir.File("a"), b = dir.File("b");
    std::string error;
    ASSERT_TRUE(FileSystem::WriteFileAtomic(a, Bytes("A"), &error)) << error;
    ASSERT_TRUE(FileSystem::WriteFileAtomic(b, Bytes("B"), &error)) << error;
    ASSERT_TRUE(FileSystem::Rename(a, b, &error)) << error;  // replaces b
    EXPECT_FALSE(FileSystem::Exists(a));
    EXPECT_EQ(Contents(b), "A");
    // The first rename used up a, so this one has no source, and the error must name it.
    EXPECT_FALSE(FileSystem::Rename(a, b, &error));
    EXPECT_NE(error.find(a), std::string::npos) << error;
    EXPECT_TRUE(FileSystem::Remove(b, &error)) << error;
    EXPECT_FALSE(FileSystem::Exists(b));
    EXPECT_TRUE(FileSystem::Remove(b, &error)) << error;  // already gone
}
