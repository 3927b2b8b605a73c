// Counting every solution of each packaged level, as `marble-levels solve --all` and `stats` do.
// Target: under 50 ms a level. And measuring the design figures of the whole set, as
// `marble-levels check --design` does: target under a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "rules/LevelData.h"
#include "rules/LevelDesign.h"
#include "rules/Solver.h"

namespace {

// The board and colour list are built once, outside the timed loop; each iteration builds a new
// Solver, so its construction is timed along with the count.
void SolveAll(benchmark::State& state, const LevelData& level) {
    const PlainBoard board(level);
    const std::vector<int> colours = LevelMarbleColours(level);
    for (auto _ : state) {
        Solver solver(board, colours);
        benchmark::DoNotOptimize(solver.CountAll());
    }
}

// One iteration measures the whole set, so the reported time is for all levels together and grows
// with their number.
void MeasureSet(benchmark::State& state, const std::vector<LevelData>& levels) {
    for (auto _ : state) {
        for (const LevelData& level : levels)
            benchmark::DoNotOptimize(MeasureDesign(level).design);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    namespace fs = std::filesystem;
    const fs::path root = fs::path(MARBLE_SOURCE_DIR) / "assets" / "Levels";
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error_code overloads a missing or unreadable folder ends the loop instead of
    // throwing.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    // Directory iteration has no specified order; sorting keeps the report's order the same
    // between runs.
    std::sort(files.begin(), files.end());
    std::vector<LevelData> levels;
    for (const fs::path& file : files) {
        if (const LevelLoadResult loaded = LoadLevelFile(file)) levels.push_back(*loaded.level);
    }
    benchmark::RegisterBenchmark("MeasureDesign/all", MeasureSet, levels)->Unit(benchmark::kMillisecond);
    for (const fs::path& file : files) {
        const LevelLoadResult loaded = LoadLevelFile(file);
        // For example, root/A/3.json is reported as SolveAll/A/3.
        const std::string name = "SolveAll/" + fs::relative(file, root).replace_extension().string();
        if (!loaded) {
            // The error text is captured by copy because `loaded` is gone by the time the
            // benchmarks run.
            benchmark::RegisterBenchmark(name.c_str(), [error = loaded.error](benchmark::State& state) {
                state.SkipWithError(error.c_str());
            });
            continue;
        }
        // Registration keeps its own copy of the level, which must outlive this pass of the loop.
        benchmark::RegisterBenchmark(name.c_str(), SolveAll, *loaded.level)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
