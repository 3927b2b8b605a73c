// One full placement of eight marbles simulated end to end on a packaged level, as the solver and
// the level checks do it thousands of times. Target: under 2 microseconds.
#include <benchmark/benchmark.h>

#include "board/LevelData.h"
#include "run/Simulator.h"

namespace {

// The packaged eight-marble level and its stored solution.
struct EightMarbles {
    EightMarbles() {
        const LevelLoadResult loaded =
            LoadLevelResource(std::string(MARBLE_SOURCE_DIR) + "/assets", "Levels/Stone/0");
        if (!loaded) {
            error = loaded.error;
            return;
        }
        board = PlainBoard(*loaded.level);
        placement = PlacementFromSolution(CreateOriginalSolution(*loaded.level));
        if (placement.size() != 8) error = "Levels/Stone/0 no longer has eight marbles";
    }
    PlainBoard board;
    std::vector<Placement> placement;
    std::string error;
};

void PlayEightMarbles(benchmark::State& state) {
    const EightMarbles level;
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
BENCHMARK(PlayEightMarbles)->Unit(benchmark::kMicrosecond);

// The same with every path recorded, as `marble-levels simulate` does it.
void SimulateEightMarblesWithPaths(benchmark::State& state) {
    const EightMarbles level;
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SimulatePlacement(level.board, level.placement));
}
BENCHMARK(SimulateEightMarblesWithPaths)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
