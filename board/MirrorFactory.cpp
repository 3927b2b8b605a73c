/*
 * Holds one table from mirror kind to component factory, filled by initialisers before the game
 * asks for pieces and read by lookup afterwards.
 */
#include "board/MirrorFactory.h"

#include <cstdlib>
#include <map>
#include <string>

#include "engine/Log.h"
#include "rules/MirrorKinds.h"

namespace {
// Built on first use, as the registering initialisers of other files may run before this file's.
std::map<int, MirrorFactory>& Factories() {
    static std::map<int, MirrorFactory> factories;
    return factories;
}
}  // namespace

bool RegisterMirrorFactory(int kind, MirrorFactory factory) {
    // emplace leaves an existing entry alone and reports false, which is how a duplicate kind
    // shows.
    if (!Factories().emplace(kind, factory).second) {
        Log::Error("mirror kind " + std::to_string(kind) + " has two component factories");
        std::abort();
    }
    return true;
}

MirrorFactory FindMirrorFactory(int kind) {
    const auto it = Factories().find(kind);
    return it == Factories().end() ? nullptr : it->second;
}

// Goes by the kinds table, so a factory registered for a code outside it is not reported.
std::vector<int> MirrorKindsWithoutFactory() {
    std::vector<int> missing;
    for (const MirrorKind& kind : MIRROR_KINDS)
        if (!FindMirrorFactory(kind.code)) missing.push_back(kind.code);
    return missing;
}
