/*
 * Rates a solve and keeps each level's best rating in the key-value store, where Record only ever
 * raises it.
 */
#include "progress/LevelStars.h"

#include <algorithm>
#include <string>

#include "progress/SaveLoad.h"

namespace {
std::string Key(ElementTypes element, int levelIndex) {
    return std::string("Stars") + ElementName(element) + std::to_string(levelIndex);
}
}  // namespace

int LevelStars::Rate(int runs, bool helped) {
    if (helped) return 1;
    return runs <= 1 ? MAX : 2;
}

int LevelStars::Best(ElementTypes element, int levelIndex) {
    QEN::SaveLoad* store = QEN::SaveLoad::Instance();
    if (!store || !store->HasKey(Key(element, levelIndex))) return 0;
    // A stored number outside 0 to 3 is read as the nearest bound, so 7 counts as 3.
    return std::clamp(store->GetInt(Key(element, levelIndex)), 0, MAX);
}

int LevelStars::Record(ElementTypes element, int levelIndex, int stars) {
    const int best = Best(element, levelIndex);
    stars = std::clamp(stars, 0, MAX);
    // An equal or lower result returns before the store is touched.
    if (stars <= best) return best;
    if (QEN::SaveLoad* store = QEN::SaveLoad::Instance()) store->SetInt(Key(element, levelIndex), stars);
    return stars;
}
