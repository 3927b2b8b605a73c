// A writer killed at random moments must leave, under the file's name, a complete file: the state it
// had before the interrupted save or the one being saved, never a mix or a torn file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/platform/FileSystem.h"
#include "savefile/FirstRunData.h"
#include "savefile/SaveFileCodec.h"
#include "support/TempDir.h"

using namespace QEN;

namespace {

// State k: the first-run hints with every entry set to k.
HintsData State(int32_t k) {
    HintsData data = FirstRunHintsData();
    for (NetList<int32_t>* list :
         {&data.USED_HINTS_EARTH, &data.USED_HINTS_WATER, &data.USED_HINTS_AIR, &data.USED_HINTS_FIRE})
        for (int32_t i = 0; i < list->Count(); ++i)
            list->Set(i, k);
    return data;
}

// The state number of the file at `path`, or -1 when it is not exactly one of the states.
int32_t ReadState(const std::string& path, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!FileSystem::ReadFile(path, &bytes, error)) return -1;
    const std::optional<HintsData> data = DeserializeHintsData(bytes, error);
    if (!data) return -1;
    const int32_t k = data->USED_HINTS_EARTH[0];
    if (!(*data == State(k))) {
        *error = "a mixed state";
        return -1;
    }
    return k;
}

// Runs in the forked child until it is killed: saves state after state, going on from the file's.
[[noreturn]] void SaveForever(const std::string& path) {
    std::string error;
    int32_t k = ReadState(path, &error);
    if (k < 0) _exit(3);
    for (;;) {
        const std::vector<uint8_t> bytes = Serialize(State(++k));
        if (!FileSystem::WriteFileAtomic(path, bytes, &error)) _exit(4);
    }
}

}  // namespace

TEST(SaveCrashSafety, KilledWritersLeaveTheOldOrTheNewStateUnderTheName) {
    constexpr int ROUNDS = 200;
    TempDir dir;
    const std::string path = dir.File("hnts.dat");
    std::string error;
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, Serialize(State(0)), &error)) << error;

    std::mt19937 random(20240607);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int32_t last = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0) << "fork failed";
        if (child == 0) SaveForever(path);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the writer stopped by itself with status " << WEXITSTATUS(status);

        const int32_t k = ReadState(path, &error);
        ASSERT_GE(k, last) << "round " << round << ": " << error;
        last = k;
        if (FileSystem::Exists(FileSystem::BackupPath(path))) {
            const int32_t backup = ReadState(FileSystem::BackupPath(path), &error);
            ASSERT_GE(backup, 0) << "round " << round << ": backup " << error;
            ASSERT_LE(backup, k);
        }
    }
    EXPECT_GT(last, 0) << "no save completed in any round";
    RecordProperty("states_saved", last);
}
