// level-gen: proposes candidate levels under constraints, for the level author to choose from and tune
// by hand; and audits finished level files the same way.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "rules/LevelDesign.h"
#include "rules/LevelGenerator.h"
#include "rules/MirrorKinds.h"

namespace fs = std::filesystem;

namespace {

// The defaults quoted in this text are written a second time in code: seed 1, 20000 tries and 3
// candidates are the initialisers of Options, and the colour default is worked out at the end of
// Parse. A change to one needs the same change in the other.
const char* HELP =
    "usage: level-gen [OPTIONS]          propose candidates\n"
    "       level-gen --audit FILE...    audit level files\n"
    "\n"
    "  --world NAME          Earth, Water, Air, Fire, Stone or Fun (default Earth)\n"
    "  --index N             levelIndex written into the candidates (default 0)\n"
    "  --marbles N           marbles (1..8, default 1)\n"
    "  --colours N           distinct colours among them (default: marbles, at most 7)\n"
    "  --kinds LIST          mirror kinds with weights: static:3,rotate:1 (also terminate, move,\n"
    "                        transparent; default static)\n"
    "  --mirrors MIN-MAX     mirrors placed before pruning (default 4-8)\n"
    "  --walls MIN-MAX       wall groups on the ring (default 0-0)\n"
    "  --wormholes           place a worm-hole pair\n"
    "  --symmetry S          none, lr, ud, half, four, diag (default none)\n"
    "  --keep-unused P       chance that a mirror group no marble meets stays (default 1)\n"
    "  --min-turns N         mirror turns of every marble in the stored solution (default 1)\n"
    "  --min-interactions N  arrivals on cells an earlier marble changed (default 0)\n"
    "  --max-unused N        mirrors the stored solution never meets (default 99)\n"
    "  --require LIST        kinds the stored solution must meet, and 'wormhole'\n"
    "  --solutions MIN-MAX   number of solutions (default 1-any)\n"
    "  --difficulty MIN-MAX  measured difficulty (default any)\n"
    "  --min-plan BITS       planning bits at least (default 0)\n"
    "  --use-all LIST        mechanics every solution uses: rotate,terminate,move,transparent,\n"
    "                        wormhole or static\n"
    "  --no-bypass           every mechanic but fixed mirrors is used by every solution, or a\n"
    "                        trap's run arrives on it\n"
    "  --min-interaction N   the fewest marbles of a solution needing an earlier one's effect\n"
    "  --min-traps N         cells into a nest that no solution uses, at least\n"
    "  --max-assignments N   distinct (colour, cell) sets among the solutions, at most\n"
    "  --design MIN-MAX      design figure (marble-levels stats; default any); the candidates'\n"
    "                        difficulty is the badge it gives\n"
    "  --rules LIST          the candidates pass marble-levels check --design's rules as level\n"
    "                        --index of --world after levels that introduced LIST (mechanics as\n"
    "                        for --use-all, or 'none')\n"
    "  --max-runs N          solver marble runs per level at most (default 400000)\n"
    "  --seed N --tries N --candidates N --out DIR (default 1, 20000, 3, print only)\n";

// Parse fills this and main reads it. The constraints and the seed go to the LevelGenerator, while
// tries, candidates and out steer the loop in main. A non-empty audit list turns the whole run
// into an audit, and an empty out sends the candidates' JSON to stdout.
struct Options {
    GeneratorConstraints want;
    uint32_t seed = 1;
    int tries = 20000;
    int candidates = 3;
    std::string out;
    std::vector<std::string> audit;
};

// Cuts the text at the separator with std::getline, which sets the rules for empty pieces: an
// empty text gives no parts and a separator at the end adds none, so "static:3,rotate:1," gives
// two parts.
std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);)
        parts.push_back(part);
    return parts;
}

// Reads "4-8" as low 4 and high 8, and a single "5" as both ends. The numbers pass through double
// so that one template serves integer and fractional limits; for an integer T the fraction is cut
// off, so "2.7" becomes 2.
template <class T>
void ReadRange(const std::string& text, T& low, T& high) {
    // The first dash is the separator, so a range cannot start with a negative number: "-5" leaves
    // an empty text before the dash, std::stod throws on it, and main reports a malformed number.
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        low = high = static_cast<T>(std::stod(text));
        return;
    }
    low = static_cast<T>(std::stod(text.substr(0, dash)));
    // An open range such as "3-" leaves high as it was, which is its default unless an earlier
    // option set it.
    if (dash + 1 < text.size()) high = static_cast<T>(std::stod(text.substr(dash + 1)));
}

// Walks the arguments from left to right and returns false with a reason in fault for an unknown
// name or a missing value. A malformed number does not come back this way: std::stoi, std::stod
// and their kin throw, and main catches that. When an option is repeated the later value wins,
// except that --require, --use-all and --rules add to what is already there.
bool Parse(const std::vector<std::string>& args, Options& o, std::string& fault) {
    GeneratorConstraints& w = o.want;
    bool coloursGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the rest of the command line as file names, even words that look like options, so
        // --audit has to come last. Returning here also skips the colour default and the marble
        // check below, which matter to generating alone.
        if (a == "--audit") {
            o.audit.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            return true;
        }
        // The two switches without a value are handled before the check for a following argument;
        // otherwise they could not stand last on the command line.
        if (a == "--wormholes") {
            w.wormHoles = true;
            continue;
        }
        if (a == "--no-bypass") {
            w.noBypass = true;
            continue;
        }
        // Past this point an option takes the next argument as its value, whatever that looks
        // like. The option's own name is looked up afterwards, and one that matches no branch ends
        // in the last else.
        if (i + 1 >= args.size()) {
            fault = a + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        if (a == "--world") {
            bool found = false;
            // Compares with the name of each world in turn, letter for letter, so "earth" is not
            // taken for "Earth".
            for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e) {
                if (v == ElementName(static_cast<ElementTypes>(e))) {
                    w.world = static_cast<ElementTypes>(e);
                    found = true;
                }
            }
            if (!found) {
                fault = "unknown world " + v;
                return false;
            }
        } else if (a == "--index") {
            w.levelIndex = std::stoi(v);
        } else if (a == "--marbles") {
            w.marbles = std::stoi(v);
        } else if (a == "--colours") {
            w.colours = std::stoi(v);
            coloursGiven = true;
        } else if (a == "--kinds") {
            // Drops the default kinds, and those of an earlier --kinds, so the list given replaces
            // them instead of adding to them.
            w.kinds.clear();
            for (const std::string& entry : Split(v, ',')) {
                const std::vector<std::string> nameWeight = Split(entry, ':');
                const MirrorKind* kind = FindMirrorKindNamed(nameWeight[0]);
                if (!kind) {
                    fault = "unknown mirror kind " + nameWeight[0];
                    return false;
                }
                // A kind without a weight takes the one from the mirror table: "static:3,rotate"
                // gives static the weight 3 and rotate its own levelGenWeight.
                w.kinds.push_back(
                    {kind->code, nameWeight.size() > 1 ? std::stoi(nameWeight[1]) : kind->levelGenWeight});
            }
        } else if (a == "--mirrors") {
            ReadRange(v, w.minMirrors, w.maxMirrors);
        } else if (a == "--walls") {
            ReadRange(v, w.minWalls, w.maxWalls);
        } else if (a == "--symmetry") {
            const std::map<std::string, BoardSymmetry> names = {
                {"none", BoardSymmetry::NONE},     {"lr", BoardSymmetry::LEFT_RIGHT},
                {"ud", BoardSymmetry::UP_DOWN},    {"half", BoardSymmetry::HALF_TURN},
                {"four", BoardSymmetry::FOUR_WAY}, {"diag", BoardSymmetry::DIAGONAL}};
            const auto it = names.find(v);
            if (it == names.end()) {
                fault = "unknown symmetry " + v;
                return false;
            }
            w.symmetry = it->second;
        } else if (a == "--keep-unused") {
            w.keepUnused = std::stod(v);
        } else if (a == "--min-turns") {
            w.minTurns = std::stoi(v);
        } else if (a == "--min-interactions") {
            w.minInteractions = std::stoi(v);
        } else if (a == "--max-unused") {
            w.maxUnused = std::stoi(v);
        } else if (a == "--require") {
            for (const std::string& name : Split(v, ',')) {
                // A worm hole is not in the table of mirror kinds, so it is picked out by name
                // first and kept as a flag of its own.
                if (name == "wormhole") {
                    w.requireWormHole = true;
                } else if (const MirrorKind* kind = FindMirrorKindNamed(name)) {
                    w.requiredKinds.push_back(kind->code);
                } else {
                    fault = "unknown kind " + name;
                    return false;
                }
            }
        } else if (a == "--solutions") {
            ReadRange(v, w.minSolutions, w.maxSolutions);
        } else if (a == "--difficulty") {
            ReadRange(v, w.minDifficulty, w.maxDifficulty);
        } else if (a == "--min-plan") {
            w.minPlan = std::stod(v);
        } else if (a == "--use-all") {
            for (const std::string& name : Split(v, ',')) {
                const int m = MechanicNamed(name);
                if (m < 0) {
                    fault = "unknown mechanic " + name;
                    return false;
                }
                // Mechanic number m becomes bit m of the mask, so number 2 adds 4. The test for a
                // negative number has to come first, because a shift by a negative count is
                // undefined.
                w.usedByAll |= static_cast<MechanicMask>(1u << m);
            }
        } else if (a == "--rules") {
            // Giving the option at all turns the rules on. "none" therefore still has an effect:
            // the candidates are judged as if no mechanic had been introduced before them.
            w.designRules = true;
            for (const std::string& name : Split(v, ',')) {
                if (name == "none") continue;
                const int m = MechanicNamed(name);
                if (m < 0) {
                    fault = "unknown mechanic " + name;
                    return false;
                }
                w.introducedBefore |= static_cast<MechanicMask>(1u << m);
            }
        } else if (a == "--min-interaction") {
            w.minInteraction = std::stoi(v);
        } else if (a == "--min-traps") {
            w.minTraps = std::stoi(v);
        } else if (a == "--max-assignments") {
            w.maxAssignments = std::stoull(v);
        } else if (a == "--design") {
            ReadRange(v, w.minDesign, w.maxDesign);
        } else if (a == "--max-runs") {
            w.maxSolveRuns = std::stoull(v);
        } else if (a == "--seed") {
            o.seed = static_cast<uint32_t>(std::stoul(v));
        } else if (a == "--tries") {
            o.tries = std::stoi(v);
        } else if (a == "--candidates") {
            o.candidates = std::stoi(v);
        } else if (a == "--out") {
            o.out = v;
        } else {
            fault = "unknown option " + a;
            return false;
        }
    }
    // Decided after the loop because --marbles may follow --colours or be missing. Without
    // --colours, 3 marbles get 3 colours and 8 marbles get 7.
    if (!coloursGiven) w.colours = std::min(w.marbles, 7);
    // Checked once the options are all read, so the default count passes through the same test.
    // The upper bound comes from the board constants, but the message spells it out as 8 and has
    // to follow if the constant changes.
    if (w.marbles < 1 || w.marbles > AreaConstants::MARBLE_AREA_LENGHT) {
        fault = "--marbles must be 1..8";
        return false;
    }
    return true;
}

// Joins the names with commas. A code that the mirror table does not know is left out, and an
// empty result becomes "-" so that the audit line still has a word in that place.
std::string KindsText(const std::vector<int>& kinds) {
    std::string text;
    for (int k : kinds) {
        if (const MirrorKind* kind = FindMirrorKind(k))
            text += (text.empty() ? "" : ",") + std::string(kind->name);
    }
    return text.empty() ? "-" : text;
}

// Prints one line for a level, built in up to three pieces, for both audited files and generated
// candidates. The solution count and the time come from the caller; the "+" behind the count comes
// from the audit's complete flag. A null stats leaves out the search part together with the time.
void PrintAudit(const std::string& name, const PuzzleAudit& a, const SolverStats* stats,
                const DesignFigures& d, uint64_t solutions, double ms) {
    // The buffer is reused for each piece. std::snprintf cuts a piece at 511 characters, so a very
    // long file name shortens the line instead of running over the end.
    char line[512];
    std::snprintf(line, sizeof line,
                  "%s: solutions %llu%s straight %s turns>=%d interactions %d met %d unused %d kinds %s%s",
                  name.c_str(), static_cast<unsigned long long>(solutions), a.complete ? "" : "+",
                  a.straightShot ? "YES" : "no", a.fewestTurns, a.interactions, a.mirrorsMet, a.mirrorsUnused,
                  KindsText(a.kindsMet).c_str(), a.usesWormHole ? ",wormhole" : "");
    std::cout << line;
    if (stats) {
        std::snprintf(line, sizeof line, " | search %.1f plan %.1f difficulty %.1f %s %.1fms",
                      stats->searchBits, stats->planBits, stats->Difficulty(),
                      BadgeName(SuggestedBadge(stats->Difficulty())), ms);
        std::cout << line;
    }
    // A level without a solution gets "-" in place of a badge, since its design figure has nothing
    // to rate.
    std::snprintf(line, sizeof line, " | assignments %llu%s interaction %d traps %zu design %.1f %s",
                  static_cast<unsigned long long>(d.assignments), d.assignmentsSaturated ? "+" : "",
                  d.interaction, d.traps.size(), d.design,
                  d.solutions > 0 ? BadgeName(DesignBadge(d.design)) : "-");
    std::cout << line;
    std::cout << "\n";
}

// A file that does not load sets the status to 2 and the remaining files are still audited. What
// the audit finds does not change the status: a level with a straight shot or without solutions
// still counts as audited.
int Audit(const std::vector<std::string>& files) {
    int status = 0;
    for (const std::string& file : files) {
        const LevelLoadResult loaded = LoadLevelFile(file);
        if (!loaded) {
            std::cerr << loaded.error << "\n";
            status = 2;
            continue;
        }
        const PuzzleAudit a = AuditLevel(*loaded.level, 20'000'000);
        Solver solver(PlainBoard(*loaded.level), LevelMarbleColours(*loaded.level));
        // The clock covers CountAll alone, not the audit before it or the design figures after it.
        // The count also has to run before PrintAudit reads solver.Stats(), because the search is
        // what fills them.
        const auto began = std::chrono::steady_clock::now();
        const uint64_t count = solver.CountAll();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        PrintAudit(file, a, &solver.Stats(), MeasureDesign(*loaded.level), count, ms);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help is recognised as the first argument only. A call without arguments prints the same text
    // but returns 2, so a script sees that nothing was done.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cout << HELP;
        return args.empty() ? 2 : 0;
    }
    Options options;
    std::string fault;
    // The number conversions in Parse throw for text that is no number and for values out of
    // range. Both end here with one message and status 2.
    try {
        if (!Parse(args, options, fault)) {
            std::cerr << "level-gen: " << fault << "\n";
            return 2;
        }
    } catch (const std::exception&) {
        std::cerr << "level-gen: a number is malformed\n";
        return 2;
    }
    if (!options.audit.empty()) return Audit(options.audit);

    LevelGenerator generator(options.want, options.seed);
    int found = 0;
    // Stops at whichever limit comes first, the tries or the candidates wanted. A try that gives
    // nothing uses up a try but does not raise found.
    for (int t = 0; t < options.tries && found < options.candidates; ++t) {
        const auto began = std::chrono::steady_clock::now();
        const std::optional<Candidate> c = generator.Try();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        if (!c) continue;
        ++found;
        // The running number starts at 1 and counts accepted candidates, not tries: the first one
        // for Earth with index 0 is "Earth_0_1", and its file is "Earth_0_1.json". A second run
        // with the same world, index and folder writes over it.
        const std::string name = std::string(ElementName(options.want.world)) + "_" +
                                 std::to_string(options.want.levelIndex) + "_" + std::to_string(found);
        PrintAudit(name + " (try " + std::to_string(t) + ")", c->audit, &c->stats, c->design, c->solutions,
                   ms);
        const std::string json = LevelToJson(c->level);
        if (options.out.empty()) {
            std::cout << json;
        } else {
            // Made when there is something to write, so a run without candidates leaves no empty
            // folder. A folder that already exists is no error.
            fs::create_directories(options.out);
            std::ofstream(fs::path(options.out) / (name + ".json")) << json;
        }
    }
    // Finding fewer candidates than asked for still counts as success; status 1 means that none
    // was found.
    if (found == 0) {
        std::cerr << "level-gen: no candidate in " << options.tries << " tries\n";
        return 1;
    }
    return 0;
}
