// Making a generated puzzle, as the game does for a random puzzle and the daily one: PuzzleRecipe::Make
// for Fire at Hard (the most work: five marbles, every mechanic, worm holes) on a few seeds, and the
// week of daily puzzles; the tries counter is how many candidates the generator drew before one passed
// the constraints and the authoring rules. And reading a share code, whose reader places the marbles
// with the solver. Target: a Hard puzzle well under a second on the desktop, so that a phone's browser
// at a quarter of the speed stays near one.
#include <benchmark/benchmark.h>

#include <string>

#include "rules/PuzzleCode.h"
#include "rules/PuzzleRecipe.h"

namespace {

// The tries Make spends on the seed: the generator's attempts up to the first kept candidate.
int TriesOf(ElementTypes world, Difficulty difficulty, uint32_t seed) {
    LevelGenerator generator(PuzzleRecipe::Constraints(world, difficulty), seed);
    for (int t = 1; t <= 3000; ++t)
        if (generator.Try()) return t;
    return 0;
}

void MakePuzzle(benchmark::State& state, ElementTypes world, Difficulty difficulty, uint32_t seed) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PuzzleRecipe::Make(world, difficulty, seed));
    state.counters["tries"] = TriesOf(world, difficulty, seed);
}

void ReadCode(benchmark::State& state, const std::string& code) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PuzzleCode::Decode(code));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // 162: the slowest Fire Hard of seeds 1 to 200; Water Easy, whose recipe takes the most tries,
    // at its slowest of those seeds.
    benchmark::RegisterBenchmark("Make/Water/Easy/160", MakePuzzle, ElementTypes::WATER, Difficulty::EASY,
                                 160U)
        ->Unit(benchmark::kMillisecond);
    for (const uint32_t seed : {1U, 2U, 3U, 4U, 5U, 162U}) {
        const std::string name = "Make/Fire/Hard/" + std::to_string(seed);
        benchmark::RegisterBenchmark(name.c_str(), MakePuzzle, ElementTypes::FIRE, Difficulty::HARD, seed)
            ->Unit(benchmark::kMillisecond);
    }
    for (int day = 4; day <= 10; ++day) {
        const std::string date = "2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        const PuzzleRecipe::Daily daily = PuzzleRecipe::DailyOf(*PuzzleRecipe::ParseDate(date));
        const std::string name = "Make/Daily/" + date;
        benchmark::RegisterBenchmark(name.c_str(), MakePuzzle, daily.world, daily.difficulty, daily.seed)
            ->Unit(benchmark::kMillisecond);
        if (day == 10) {
            const std::string code =
                PuzzleCode::Encode(*PuzzleRecipe::Make(daily.world, daily.difficulty, daily.seed));
            benchmark::RegisterBenchmark("Decode/Daily/2027-01-10", ReadCode, code)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
