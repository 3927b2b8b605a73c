/*
 * Checks that one DirectoryLock at a time can hold a directory, that other directories are
 * unaffected, and that a place which cannot take the lock file gives a different result from one
 * already held.
 */
#include "engine/platform/DirectoryLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/TempDir.h"

// A lock is held by an open file, so two locks in one process stand for two copies of the game.
TEST(DirectoryLock, OneHolderPerDirectoryUntilItIsReleased) {
    TempDir dir, other;
    std::string error;
    auto first = std::make_unique<DirectoryLock>();
    ASSERT_EQ(first->Acquire(dir.Path(), &error), DirectoryLock::Result::ACQUIRED) << error;
    EXPECT_TRUE(first->Held());

    DirectoryLock second;
    EXPECT_EQ(second.Acquire(dir.Path(), &error), DirectoryLock::Result::HELD_ELSEWHERE);
    EXPECT_FALSE(second.Held());
    DirectoryLock elsewhere;
    EXPECT_EQ(elsewhere.Acquire(other.Path(), &error), DirectoryLock::Result::ACQUIRED) << error;

    // Destroying the holder frees the directory. The same second object then succeeds, so a
    // refused Acquire must leave a lock that can try again.
    first.reset();
    EXPECT_EQ(second.Acquire(dir.Path(), &error), DirectoryLock::Result::ACQUIRED) << error;
    EXPECT_TRUE(std::filesystem::exists(dir.File(DirectoryLock::FILE_NAME)));
}

TEST(DirectoryLock, ADirectoryThatCannotHoldALockFileIsReportedUnavailable) {
    TempDir dir;
    std::string error;
    DirectoryLock lock;
    EXPECT_EQ(lock.Acquire(dir.File("missing"), &error), DirectoryLock::Result::UNAVAILABLE);
    // The message has to name the lock file itself, not just the directory.
    EXPECT_NE(error.find("missing/instance.lock"), std::string::npos) << error;
}
