// Saving and loading the three save files: encoding and decoding alone, and the whole path through a
// file in a temporary directory (MARBLE_BENCH_DIR overrides it). Target: encode, decode and load each
// under 20 us. A save also waits for the device twice (file and directory sync), which on a real disk
// costs far more than the encoding; on a memory file system it shows the software's own cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>

#include "engine/platform/FileSystem.h"
#include "savefile/FirstRunData.h"
#include "savefile/SaveFileCodec.h"

using namespace QEN;

namespace {

// A state a few sessions into the game, so lists hold a mix of values.
DefaultData Settings() {
    DefaultData data = FirstRunDefaultData();
    data.IS_TUTORIAL_SHOWED = true;
    data.RATE_SHOW_ELEMENT = ElementTypes::WATER;
    return data;
}

PlayerData Player() {
    PlayerData data = FirstRunPlayerData();
    data.ELEMENT_STATUSES.Set(0, ElementStatus::COMPLETED);
    data.ELEMENT_STATUSES.Set(1, ElementStatus::OPEN);
    for (int i = 0; i < 20; ++i)
        data.LEVEL_STATUSES_EARTH.Set(i, i == 7 ? LevelStatus::SKIPPED : LevelStatus::COMPLETED);
    data.LEVEL_STATUSES_WATER.Set(0, LevelStatus::CURRENT);
    return data;
}

HintsData Hints() {
    HintsData data = FirstRunHintsData();
    data.USED_HINTS_EARTH.Set(5, 2);
    data.USED_HINTS_EARTH.Set(12, 1);
    return data;
}

std::string BenchDirectory() {
    if (const char* dir = std::getenv("MARBLE_BENCH_DIR")) return dir;
    std::string pattern = (std::filesystem::temp_directory_path() / "marble-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string(".");
}

// One directory for the whole run, removed at exit.
const std::string& Directory() {
    static const std::string dir = BenchDirectory();
    static const struct Cleanup {
        ~Cleanup() {
            if (std::getenv("MARBLE_BENCH_DIR")) return;
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } cleanup;
    return dir;
}

template <class T>
T Sample() {
    if constexpr (std::is_same_v<T, DefaultData>) return Settings();
    if constexpr (std::is_same_v<T, PlayerData>) return Player();
    if constexpr (std::is_same_v<T, HintsData>) return Hints();
}

template <class T>
const char* FileName() {
    if constexpr (std::is_same_v<T, DefaultData>) return "dflt.dat";
    if constexpr (std::is_same_v<T, PlayerData>) return "plyr.dat";
    if constexpr (std::is_same_v<T, HintsData>) return "hnts.dat";
}

template <class T>
void BM_Encode(benchmark::State& state) {
    const T data = Sample<T>();
    for (auto _ : state)
        benchmark::DoNotOptimize(Serialize(data));
}

template <class T>
void BM_Decode(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Serialize(Sample<T>());
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(Deserialize<T>(bytes, &error));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

template <class T>
void BM_Save(benchmark::State& state) {
    const T data = Sample<T>();
    const std::string path = Directory() + "/" + FileName<T>();
    std::string error;
    for (auto _ : state)
        if (!FileSystem::WriteFileAtomic(path, Serialize(data), &error)) state.SkipWithError(error.c_str());
}

template <class T>
void BM_Load(benchmark::State& state) {
    const std::string path = Directory() + "/" + FileName<T>();
    std::string error;
    if (!FileSystem::WriteFileAtomic(path, Serialize(Sample<T>()), &error))
        state.SkipWithError(error.c_str());
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        if (!FileSystem::ReadFile(path, &bytes, &error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(Deserialize<T>(bytes, &error));
    }
}

}  // namespace

BENCHMARK_TEMPLATE(BM_Encode, DefaultData)->Name("Encode/settings");
BENCHMARK_TEMPLATE(BM_Encode, PlayerData)->Name("Encode/player");
BENCHMARK_TEMPLATE(BM_Encode, HintsData)->Name("Encode/hints");
BENCHMARK_TEMPLATE(BM_Decode, DefaultData)->Name("Decode/settings");
BENCHMARK_TEMPLATE(BM_Decode, PlayerData)->Name("Decode/player");
BENCHMARK_TEMPLATE(BM_Decode, HintsData)->Name("Decode/hints");
BENCHMARK_TEMPLATE(BM_Load, DefaultData)->Name("Load/settings");
BENCHMARK_TEMPLATE(BM_Load, PlayerData)->Name("Load/player");
BENCHMARK_TEMPLATE(BM_Load, HintsData)->Name("Load/hints");
BENCHMARK_TEMPLATE(BM_Save, DefaultData)->Name("Save/settings");
BENCHMARK_TEMPLATE(BM_Save, PlayerData)->Name("Save/player");
BENCHMARK_TEMPLATE(BM_Save, HintsData)->Name("Save/hints");

BENCHMARK_MAIN();
