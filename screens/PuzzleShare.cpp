/*
 * Encodes the loaded level as a share code, hands it to the platform inside a sentence of
 * invitation, and turns the platform's answer into a line that is both shown as a toast and
 * returned.
 */
#include "screens/PuzzleShare.h"

#include "audio/SoundControl.h"
#include "board/LevelLoader.h"
#include "engine/platform/Platform.h"
#include "rules/PuzzleCode.h"
#include "screens/ShareToast.h"

namespace PuzzleShare {
std::string ShareCurrent() {
    SoundControl::Play(SoundIndex::CLICK, 0.7f, 1.0f);
    const LevelLoader* loader = LevelLoader::Instance();
    // With no level loaded the click has sounded, but nothing is shared and no toast appears.
    if (!loader->LevelData) return {};
    const std::string code = PuzzleCode::Encode(*loader->LevelData);
    const auto& origin = loader->Origin();
    // Only a daily origin names its day; a level of another kind, or without an origin, is plainly
    // "a puzzle".
    const std::string what =
        origin && origin->kind == "daily" ? "the daily puzzle of " + origin->day : "a puzzle";
    std::string line;
    switch (Platform::Share("Try " + what + " in Marble Elements: " + code, code)) {
        case Platform::ShareResult::COPIED:
            line = "Code copied";
            break;
        case Platform::ShareResult::LINK_COPIED:
            line = "Link copied";
            break;
        case Platform::ShareResult::SHARE_SHEET:
            line = "Shared";
            break;
        case Platform::ShareResult::FAILED:
            line = "Could not copy the code";
            break;
    }
    if (ShareToast* toast = ShareToast::Instance()) toast->Show(line);
    return line;
}
}  // namespace PuzzleShare
