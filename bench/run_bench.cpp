// One full placement of eight marbles simulated end to end on each packaged eight-marble level, as the
// solver and the level checks do it thousands of times. Target: under 2 microseconds for a typical level
// (the Stone finale's long paths take longer).
#include <benchmark/benchmark.h>

#include "rules/LevelData.h"
#include "rules/Simulator.h"

namespace {

struct EightMarbles {
    explicit EightMarbles(const std::string& path) {
        const LevelLoadResult loaded = LoadLevelResource(std::string(MARBLE_SOURCE_DIR) + "/assets", path);
        if (!loaded) {
            error = loaded.error;
            return;
        }
        board = PlainBoard(*loaded.level);
        placement = PlacementFromSolution(CreateOriginalSolution(*loaded.level));
        if (placement.size() != 8) error = path + " no longer has eight marbles";
    }
    PlainBoard board;
    std::vector<Placement> placement;
    std::string error;
};

void PlayEightMarbles(benchmark::State& state, const std::string& path) {
    const EightMarbles level(path);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    for (auto _ : state) {
        PlainBoard board = level.board;
        benchmark::DoNotOptimize(PlayPlacement(board, level.placement));
        benchmark::ClobberMemory();
    }
}

// The same with every path recorded, as `marble-levels simulate` does it.
void SimulateEightMarblesWithPaths(benchmark::State& state, const std::string& path) {
    const EightMarbles level(path);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SimulatePlacement(level.board, level.placement));
}

}  // namespace

int main(int argc, char** argv) {
    for (const char* path : {"Levels/Earth/19", "Levels/Water/19", "Levels/Air/19", "Levels/Fire/19",
                             "Levels/Fun/0", "Levels/Stone/0"}) {
        benchmark::RegisterBenchmark((std::string("PlayEightMarbles/") + (path + 7)).c_str(),
                                     PlayEightMarbles, path)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("SimulateWithPaths/") + (path + 7)).c_str(),
                                     SimulateEightMarblesWithPaths, path)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
