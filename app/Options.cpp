/*
 * Turns the command line into an AppOptions in one pass from left to right. Plain flags set a
 * field; the other options pull their value from the next argument, and a repeated option
 * overwrites the earlier value. Size, seed, frame count and renderer are checked here, while
 * paths, level, puzzle code and date are stored as given. The first bad argument ends the parse
 * with its reason in *error.
 */
#include "app/Options.h"

#include <cstdlib>

namespace {
// Accepts decimal sides from 64 to 8192 and writes *w and *h only when both pass, so a refused
// size leaves the defaults alone.
bool ParseSize(const std::string& s, int* w, int* h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long wv = std::strtol(s.c_str(), &end, 10);
    // The first number must stop exactly at the 'x': "540x960" stops at index 3, where the 'x' is,
    // but "54ax960" stops at 2 and fails. "x960" gets past this test with a width of 0 and fails
    // the range test.
    if (end != s.c_str() + x) return false;
    const long hv = std::strtol(s.c_str() + x + 1, &end, 10);
    // Tested while still long, because strtol clamps huge input to the limits of long, which the
    // 8192 bound then refuses before the cast to int.
    if (*end != '\0' || wv < 64 || hv < 64 || wv > 8192 || hv > 8192) return false;
    *w = static_cast<int>(wv);
    *h = static_cast<int>(hv);
    return true;
}
}  // namespace

// The defaults quoted in the text are typed by hand, so a changed default in AppOptions must be
// changed here as well.
const char* UsageText() {
    return "Usage: marble-elements [options]\n"
           "\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --data-dir DIR       where progress and settings are saved (default: the per-user data "
           "directory)\n"
           "  --size WxH           window or headless screen size in pixels (default 540x960)\n"
           "  --seed N             seed of the random generator (default: from the clock)\n"
           "  --headless           run offscreen with fixed 1/60 s frames, no window and no sound device\n"
           "  --replay FILE        play an input script, then exit (see README: replay format)\n"
           "  --record FILE        write the seed and the pointer events of this game as a replay script\n"
           "  --frames N           headless: stop after N frames\n"
           "  --level NAME         open the game screen on a level: Earth/0 .. Fire/19, Stone, Fun\n"
           "  --puzzle CODE        open the game screen on the board of a share code\n"
           "  --daily YYYY-MM-DD   open the game screen on that date's daily puzzle\n"
           "  --ads=local          stand-in phone ad service (a five-second countdown video)\n"
           "  --renderer KIND      software or accelerated (default: accelerated, unless its OpenGL renders\n"
           "                       on the CPU)\n"
           "  --demo               show the engine demo scene\n";
}

std::optional<AppOptions> ParseOptions(int argc, char** argv, std::string* error) {
    AppOptions o;
    // Steps i past the value through the reference, so the loop does not read the value again as
    // an option. On null the reason is already in *error and the caller only has to return.
    auto need = [&](int& i, const std::string& name) -> const char* {
        if (i + 1 >= argc) {
            *error = name + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = nullptr;
        // Names must match the whole argument, so "--size=540x960" ends up as an unknown option;
        // only --ads carries its value after an equals sign.
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--demo")
            o.demo = true;
        else if (a == "--ads=local")
            o.ads = "local";
        else if (a == "--data-dir") {
            if (!(v = need(i, a))) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--size") {
            if (!(v = need(i, a))) return std::nullopt;
            if (!ParseSize(v, &o.width, &o.height)) {
                *error = std::string("--size takes WxH, for example 540x960 (got '") + v + "')";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!(v = need(i, a))) return std::nullopt;
            char* end = nullptr;
            const unsigned long long s = std::strtoull(v, &end, 10);
            // strtoull accepts a minus sign and wraps the result, so "-18446744073709551615" would
            // come out as 1 and pass the range test; hence the test for '-'. An empty value leaves
            // end on the terminator and needs its own test.
            if (*end != '\0' || *v == '\0' || *v == '-' || s > 0xffffffffULL) {
                *error = std::string("--seed takes a number from 0 to 4294967295 (got '") + v + "')";
                return std::nullopt;
            }
            // Being optional, the field keeps --seed 0 apart from no seed at all.
            o.seed = static_cast<uint32_t>(s);
        } else if (a == "--replay") {
            if (!(v = need(i, a))) return std::nullopt;
            o.replayPath = v;
        } else if (a == "--record") {
            if (!(v = need(i, a))) return std::nullopt;
            o.recordPath = v;
        } else if (a == "--frames") {
            if (!(v = need(i, a))) return std::nullopt;
            char* end = nullptr;
            o.frames = std::strtoll(v, &end, 10);
            // Negative counts are refused because -1 in this field means that no count was given.
            if (*end != '\0' || o.frames < 0) {
                *error = "--frames takes a frame count";
                return std::nullopt;
            }
        } else if (a == "--renderer") {
            if (!(v = need(i, a))) return std::nullopt;
            o.renderer = v;
            if (o.renderer != "software" && o.renderer != "accelerated") {
                *error = std::string("--renderer takes software or accelerated (got '") + v + "')";
                return std::nullopt;
            }
        } else if (a == "--daily") {
            if (!(v = need(i, a))) return std::nullopt;
            o.daily = v;
        } else if (a == "--puzzle") {
            if (!(v = need(i, a))) return std::nullopt;
            o.puzzle = v;
        } else if (a == "--level") {
            if (!(v = need(i, a))) return std::nullopt;
            // Not checked here: RunApp passes it to GameSetup::Register, as it does the puzzle
            // code and the date.
            o.level = v;
        } else {
            *error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    return o;
}
