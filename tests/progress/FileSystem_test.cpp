/*
 * Checks the file functions that saving rests on, against real files in a temporary directory. The
 * atomic write is followed through several versions of one file, looking at the file, its .bak
 * copy and the .tmp names after each step. The failure cases check both the returned false and the
 * message, which must name the path and the system's reason. Reading, renaming and removing are
 * then tested for missing files and for directories.
 */
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/progress/TempDir.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Uses EXPECT, so a failed read is reported and the test goes on with whatever was read.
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
    // The backup is one version behind: after "first", "second, longer" and "3" it holds "second,
    // longer".
    EXPECT_EQ(Contents(path + ".bak"), "first");

    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, Bytes("3"), &error)) << error;
    EXPECT_EQ(Contents(path), "3");  // a shorter file leaves no tail
    EXPECT_EQ(Contents(path + ".bak"), "second, longer");
    // Neither temporary name may remain after a successful write, for the file or for its backup.
    EXPECT_FALSE(FileSystem::Exists(path + ".tmp"));
    EXPECT_FALSE(FileSystem::Exists(path + ".bak.tmp"));

    // Empty contents are a valid write and leave an empty file, not a missing one.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, {}, &error)) << error;
    EXPECT_EQ(Contents(path), "");
}

TEST(FileSystem, AFailedAtomicWriteReportsWhyAndLeavesTheOldFile) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(FileSystem::WriteFileAtomic(dir.File("missing/plyr.dat"), Bytes("x"), &error));
    // The message names the .tmp path because the new contents go there first, and that is the
    // step that fails without the parent directory.
    EXPECT_NE(error.find("missing/plyr.dat.tmp"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    // A directory in the way of the rename: the write fails, the directory and its contents stay.
    const std::string blocked = dir.File("blocked");
    std::filesystem::create_directories(blocked + "/inside");
    // Cleared so that the message of the first failure cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(FileSystem::WriteFileAtomic(blocked, Bytes("x"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(blocked + "/inside"));
    EXPECT_FALSE(FileSystem::Exists(blocked + ".tmp"));
}

TEST(FileSystem, ReadFileNamesThePathAndTheReason) {
    TempDir dir;
    // Filled beforehand, so the check for an empty vector shows that a failed read discards old
    // contents.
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
    // The source is gone after the first rename, so this one fails and must name it.
    EXPECT_FALSE(FileSystem::Rename(a, b, &error));
    EXPECT_NE(error.find(a), std::string::npos) << error;
    EXPECT_TRUE(FileSystem::Remove(b, &error)) << error;
    EXPECT_FALSE(FileSystem::Exists(b));
    EXPECT_TRUE(FileSystem::Remove(b, &error)) << error;  // already gone
}
