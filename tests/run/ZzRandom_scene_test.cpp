/*
 * Builds random levels, plays each in a GameScene and through SimulatePlacement, and compares the
 * results, the paths and the final boards. One generator feeds all the levels, so adding or
 * removing a draw changes every level after it for the same seed.
 */
#include <gtest/gtest.h>
#include <random>
#include "board/LevelLoader.h"
#include "screens/PanelPopup.h"
#include "support/GameScene.h"

TEST(ZzRandom, GameMatchesSimulator) {
    // ZZSEED picks another series of levels; without it the seed is 1. A value that is not a
    // number makes std::stoi throw.
    std::mt19937 rng(std::stoi(std::getenv("ZZSEED") ? std::getenv("ZZSEED") : "1"));
    int played = 0, mism = 0;
    for (int iter = 0; iter < 60; ++iter) {
        LevelCells cells;
        std::vector<BoardIndex> ring;
        for (int x = 0; x < 10; ++x) for (int y = 0; y < 10; ++y) {
            BoardIndex c{x, y};
            bool onRing = x == 0 || y == 0 || x == 9 || y == 9;
            bool corner = (x == 0 || x == 9) && (y == 0 || y == 9);
            if (!onRing) {
                int r = rng() % 100;
                // The code is 100 plus 10 times a mirror kind from 0 to 4 plus POS 0 or 1, so it
                // runs from 100 to 141.
                if (r < 18) cells.push_back({c, 100 + (10 * (rng() % 5)) + (rng() % 2)});
                else if (r < 20) cells.push_back({c, 20});
            } else if (!corner) ring.push_back(c);
        }
        // worm holes
        if (rng() % 2) {
            int placedHoles = 0;
            // Holes work in pairs, so exactly two are needed. One may replace another item, but
            // hitting an existing hole does not count and the loop draws again.
            while (placedHoles < 2) {
                BoardIndex c{1 + int(rng() % 8), 1 + int(rng() % 8)};
                bool used = false;
                for (auto& [cc, v] : cells) if (cc == c) { if (v != 21) { v = 21; ++placedHoles; } used = true; }
                if (!used) { cells.push_back({c, 21}); ++placedHoles; }
            }
        }
        std::shuffle(ring.begin(), ring.end(), rng);
        int n = 1 + rng() % 5;
        size_t k = 0;
        for (int i = 0; i < n; ++i) {
            int colour = 41 + rng() % 3;
            // Taking cells from the shuffled ring in turn keeps marbles and nests apart: at most 5
            // + 6 of the 32 cells are used. Colour 42 with i = 2 is stored as 423.
            cells.push_back({ring[k++], colour * 10 + i + 1});
        }
        for (int col = 1; col <= 3; ++col) for (int j = 0; j < 2; ++j) cells.push_back({ring[k++], col});
        GameScene scene;
        if (!scene.UseLevel(cells)) continue;
        auto placement = PlacementFromSolution(CreateOriginalSolution(scene.CurrentLevel()));
        auto expected = SimulatePlacement(PlainBoard(scene.CurrentLevel()), placement);
        // Levels the simulator reports as LOOP are left out of the comparison and out of the
        // played count.
        if (expected.result == PlayResult::LOOP) continue;
        scene.Build(false);
        ASSERT_TRUE(scene.PlaceAll(placement));
        auto run = scene.Play();
        ++played;
        bool ok = run.decided && run.result == expected.result && run.marbles.size() == expected.marbles.size();
        // The equal sizes checked above make the index valid for both lists, and ok stops at the
        // first difference.
        for (size_t i = 0; ok && i < run.marbles.size(); ++i) ok = run.marbles[i].path == expected.marbles[i].path;
        for (int x = 0; ok && x < 10; ++x) for (int y = 0; y < 10; ++y)
            ok = ok && scene.Value({x, y}) == expected.board.GetAreaValue(x, y) && scene.Pos({x, y}) == expected.board.GetAreaPos(x, y);
        if (!ok) { ++mism; ADD_FAILURE() << "mismatch iter " << iter << " " << GameScene::LevelJson(cells) << " result " << PlayResultName(run.result) << " vs " << PlayResultName(expected.result); }
    }
    printf("played %d mismatches %d\n", played, mism);
}
