#pragma once
// How well a level went, in stars: 3 solved on the first run without help, 2 solved without help after
// failed runs, 1 solved with hint marbles or the stored solution on the board. The best a level has
// earned is kept in the key-value store (key "Stars" + element name + level index, e.g. "StarsEarth3"),
// never in the save files; 0 for a level never solved since the store was last cleared.
#include "core/Enums.h"

class LevelStars {
public:
    static constexpr int MAX = 3;

    static int Rate(int runs, bool helped);
    static int Best(ElementTypes element, int levelIndex);
    // Keeps `stars` when it beats the level's best; returns the best.
    static int Record(ElementTypes element, int levelIndex, int stars);
};
