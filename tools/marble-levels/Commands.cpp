/*
 * Checks, plays, solves, measures and re-badges level files from the command line. The commands
 * share one path: help first, then the arguments, then FilesOf or ResolveLevelArgument to find the
 * files, LoadLevelForTool to read them, and the solver, the simulation or MeasureDesign to judge
 * them. Where several files are given, one that does not load is noted and the rest are still
 * handled, and the exit status remembers it. Levels are held in memory just for the run; the one
 * thing written back is the difficulty field, by the badge command with --write.
 */
#include "Commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <tuple>

#include "LevelFiles.h"
#include "PlacementText.h"
#include "rules/DesignRules.h"
#include "rules/MirrorKinds.h"
#include "rules/Solver.h"

namespace fs = std::filesystem;

namespace {

const char* CHECK_HELP =
    "usage: marble-levels check [--strict] [FILE...]\n"
    "       marble-levels check --design [FILE...]\n"
    "Reads each level file as the game does (JSON shape, at least 10x10 values, marble values with\n"
    "queue digits 1..n and colours 41..47, at most 8 marbles, 0 or 2 worm holes) and plays its stored\n"
    "solution. Without files, checks every level under the level root. Prints one line per file,\n"
    "\"ok\" with the number of reachable placements that loop (every launch cell on every board the\n"
    "earlier marbles can leave), or the fault; then a \"warning:\" line for each legal but unusual\n"
    "cell (a code that builds nothing, a mirror or worm hole on the ring, a mirror orientation above 1,\n"
    "a nest or wall inside). Exit status 1 if any file fails, or with --strict has a warning.\n"
    "\n"
    "--design judges the levels by the authoring rules instead and prints one line per broken rule,\n"
    "\"LEVEL: RULE: figures\", then a summary. Per level: one-at-a-time (at most one mechanic new to\n"
    "its world), no-bypass (a mechanic met before in the world is used by every solution, unless a\n"
    "trap's run arrives on it), interaction (Water, Air, Fire from level 3: a marble needs an earlier\n"
    "one's effect, or the level is a breather with a trap), assignments (from level 4: at most 2),\n"
    "traps (from level 3: at least 1), matching (Earth from level 3: a colour has more cells into its\n"
    "nests than marbles), finale (Water, Air, Fire from level 15: interaction 2), markers (Earth 0-2:\n"
    "the stored solution on the tutorial's marker cells), badge (the difficulty the design figure\n"
    "gives). A FILE is judged by its own elementType and levelIndex, with the earlier levels of its\n"
    "world from the level root. Without files the whole set is judged, and also: at most 3 breathers\n"
    "a world, near-copy (no two boards share 80 % of their pieces under a symmetry of the square),\n"
    "stone (Stone's design above every world level's), curve (a world's mean design rises from\n"
    "levels 0-4 to 5-9, 10-14 and 15-19, and none of levels 0-4 is above the world's median).\n";
const char* SIMULATE_HELP =
    "usage: marble-levels simulate FILE --place \"41@0,4;44@9,2\"\n"
    "Places the level's marbles in that launch order (colour code @ x,y on free, non-corner edge\n"
    "cells; exactly the level's marbles), runs them and prints one JSON object: the result, each\n"
    "launched marble's path and outcome (a failed one with its reason: wrongNest, ring, marble or\n"
    "loop), and the board after the run. Exit status 2 for a bad level or placement.\n";
const char* SOLVE_HELP =
    "usage: marble-levels solve FILE [--all]\n"
    "Searches the placements with the real rules and prints one solution in the --place syntax, or\n"
    "with --all the number of distinct solutions. Exit status 1 when there is none.\n";
const char* STATS_HELP =
    "usage: marble-levels stats [--json] [FILE...]\n"
    "A table of every level (or of the files given): marbles, mechanics on the board, number of\n"
    "solutions, reachable placements that loop, search and planning bits and the older difficulty\n"
    "score made of them, and the design figures:\n"
    "assignments (distinct sets of colour and cell among the solutions, launch order ignored),\n"
    "interaction (the fewest marbles of a solution that would not reach their nest launched first),\n"
    "uses (per mechanic, the share of solutions whose runs arrive on it), traps (cells where a colour\n"
    "reaches its nest alone on the untouched board but no solution puts it), dead (marbles that reach\n"
    "their nest and leave a board without solution), design (bits of reasoning), the badge it gives\n"
    "and the level's own badge. --json prints the same as one JSON array.\n";
const char* BADGE_HELP =
    "usage: marble-levels badge [--write] [FILE...]\n"
    "Prints each level whose difficulty differs from the badge its design figure gives; with --write\n"
    "rewrites their difficulty fields, leaving the rest of each file as it is.\n";

// The commands call this before they look at anything else, so a request for help wins over wrong
// or missing arguments wherever it stands in the list.
bool WantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

// Prints the fault with a pointer to the command's help and returns the status, so a caller can
// report and leave in one return statement.
int Usage(const char* command, const std::string& fault) {
    std::cerr << "marble-levels " << command << ": " << fault << " (see marble-levels " << command
              << " --help)\n";
    return EXIT_BAD_INPUT;
}

std::string CellText(BoardIndex c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// The first unknown option among args, if any.
std::optional<std::string> UnknownOption(const std::vector<std::string>& args,
                                         std::initializer_list<const char*> known) {
    for (const std::string& a : args) {
        // An empty argument and a lone "-" are not options; they pass through and are later
        // treated as file names.
        if (a.size() < 2 || a[0] != '-') continue;
        bool found = false;
        for (const char* k : known)
            found = found || a == k;
        // The match is on the whole word, so "--strict=1" is unknown even though "--strict" is
        // known.
        if (!found) return a;
    }
    return std::nullopt;
}

// Files named on the command line keep their order and their repeats. The result is empty only
// when none were named and the level root holds none, which is the case the callers report as "no
// level files".
std::vector<fs::path> FilesOf(const ToolOptions& options, const std::vector<std::string>& args) {
    std::vector<fs::path> files;
    files.reserve(args.size());
    for (const std::string& a : args)
        files.push_back(ResolveLevelArgument(a, options.levelRoot));
    if (files.empty()) {
        files = FindLevelFiles(options.levelRoot);
        // World by world in the game's order, each level by its number, so a table reads as the curve.
        const auto order = [](const fs::path& file) {
            // A file whose folder is not named after a world keeps this value, one past the last
            // world, and so sorts behind the packaged levels.
            int world = ELEMENT_TYPES_COUNT;
            for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e) {
                if (file.parent_path().filename() == ElementName(static_cast<ElementTypes>(e))) world = e;
            }
            const std::string stem = file.stem().string();
            // std::stoi would throw on a name without digits, so a name counts as a number only
            // when it is made of digits throughout. Other names take 0 and are then told apart by
            // their path.
            const bool numbered = !stem.empty() && std::all_of(stem.begin(), stem.end(),
                                                               [](char c) { return c >= '0' && c <= '9'; });
            return std::make_tuple(world, numbered ? std::stoi(stem) : 0, file.string());
        };
        // Compares world, then number, then path. Comparing numbers instead of text puts Earth/2
        // before Earth/10, where plain path order would put 10 first.
        std::stable_sort(files.begin(), files.end(),
                         [&](const fs::path& a, const fs::path& b) { return order(a) < order(b); });
    }
    return files;
}

// "Earth/3" for a packaged level, else the file as given.
std::string LevelName(const fs::path& file) {
    const std::string resource = ResourcePathOfFile(file);
    // Cuts off the seven characters in front of the world's name, so what is left is the short
    // form used in tables and rule lines. The number depends on the form of the path that
    // ResourcePathOfFile returns.
    return resource.empty() ? file.string() : resource.substr(7);
}

// How many reachable placements loop: "0 looping placements".
std::string LoopText(const LevelData& level) {
    Solver solver(PlainBoard(level), LevelMarbleColours(level));
    // Called for its side effect: the full search fills the statistics, and the number of
    // solutions it returns is not needed here. Reading the loops before it would show a search
    // that has not run.
    solver.CountAll();
    const uint64_t loops = solver.Stats().loops;
    return std::to_string(loops) + (loops == 1 ? " looping placement" : " looping placements");
}

// Why the stored solution does not solve its level; empty when it does.
std::string StoredSolutionFault(const LevelData& level) {
    const PlainBoard board(level);
    // The stored solution is turned into the same list of placements that simulate reads from the
    // command line, so both are tested by the same two calls below.
    const std::vector<Placement> placement = PlacementFromSolution(CreateOriginalSolution(level));
    const std::vector<int> colours = LevelMarbleColours(level);
    // Whether the marbles may stand there at all is settled before they run. This keeps an illegal
    // placement apart from a legal one that merely does not solve the level, and the two give
    // different messages.
    if (std::string fault = CheckPlacement(board, colours, placement); !fault.empty()) {
        return "stored solution cannot be placed: " + fault;
    }
    const SimulationResult run = SimulatePlacement(board, placement);
    if (run.result == PlayResult::SOLVED) return {};
    // The last record is taken as the marble that ended the run, so the number of records is also
    // its place in the launch order: with three records the message speaks of marble 3.
    const MarbleRecord& last = run.marbles.back();
    return "stored solution fails: marble " + std::to_string(run.marbles.size()) + " (" +
           std::to_string(last.colour) + " from " + CellText(last.start) + ") ends at " + CellText(last.end) +
           ": " + OutcomeName(last.outcome);
}

nlohmann::ordered_json CellJson(BoardIndex c) {
    return nlohmann::ordered_json::array({c.x, c.y});
}

nlohmann::ordered_json BoardJson(const PlainBoard& board) {
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    nlohmann::ordered_json pos = nlohmann::ordered_json::array();
    // Rows run from the highest y down to 0, so the first row of the output is the top one. Entry
    // [r][x] of either array is the cell (x, HEIGHT - 1 - r), which a reader of the JSON has to
    // turn back to compare it with the x,y cells of the paths.
    for (int y = AreaConstants::HEIGHT - 1; y >= 0; --y) {
        nlohmann::ordered_json valueRow = nlohmann::ordered_json::array();
        nlohmann::ordered_json posRow = nlohmann::ordered_json::array();
        for (int x = 0; x < AreaConstants::WIDTH; ++x) {
            valueRow.push_back(board.GetAreaValue(x, y));
            posRow.push_back(board.GetAreaPos(x, y));
        }
        values.push_back(std::move(valueRow));
        pos.push_back(std::move(posRow));
    }
    return {{"values", std::move(values)}, {"pos", std::move(pos)}};
}

std::string MechanicsOf(const LevelData& level) {
    using namespace ItemConstants;
    const PlainBoard board(level);
    // One flag for each item code from 0 to WORMHOLE. The lookup at the end indexes it with the
    // codes of the mirror table, the wall and the worm hole, so a kind with a code above WORMHOLE
    // would need a longer array.
    bool used[WORMHOLE + 1] = {};
    for (int x = 0; x < AreaConstants::WIDTH; ++x) {
        for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
            const int v = board.GetAreaValue(x, y);
            // Cells with values outside the array's range are passed over, as they would index
            // past its ends.
            if (v >= 0 && v <= WORMHOLE) used[v] = true;
        }
    }
    std::vector<std::pair<int, std::string_view>> names;
    // Room for the mirror kinds and the two entries added after them. The text follows the order
    // of this list, not that of the board, so two levels with the same mechanics read the same and
    // a mechanic on many cells is named once.
    names.reserve(std::size(MIRROR_KINDS) + 2);
    for (const MirrorKind& kind : MIRROR_KINDS)
        names.emplace_back(kind.code, kind.name);
    names.emplace_back(WALL, "wall");
    names.emplace_back(WORMHOLE, "wormhole");
    std::string text;
    for (const auto& [code, name] : names) {
        if (used[code]) text += (text.empty() ? "" : ",") + std::string(name);
    }
    return text.empty() ? "-" : text;
}

// Gives one decimal, so 3.14 becomes "3.1". Infinity is spelled out here because the C standard
// lets printf write either "inf" or "infinity".
std::string Fixed(double value) {
    if (std::isinf(value)) return "inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Every level of the files, measured, with the file it came from at the same place of `read`; a file
// that does not load is a fault line.
std::vector<DesignLevel> MeasureFiles(const std::vector<fs::path>& files, std::vector<fs::path>& read,
                                      std::vector<std::string>& faults) {
    std::vector<DesignLevel> levels;
    for (const fs::path& file : files) {
        LevelLoadResult loaded = LoadLevelForTool(file);
        if (!loaded) {
            faults.push_back(loaded.error);
            continue;
        }
        DesignFigures figures = MeasureDesign(*loaded.level);
        // Both lists grow in the same turn of the loop, after the load has succeeded. With files
        // A, B and C where A is unreadable, B is entry 0 and C entry 1 of each list;
        // RunDesignCheck relies on this when it pairs levels[i] with read[i].
        levels.push_back({LevelName(file), *loaded.level, std::move(figures)});
        read.push_back(file);
    }
    return levels;
}

// The mechanics beyond the base on the levels before `level` in its world: from the root the file
// stands in when it is in the packaged layout (<root>/Water/7.json), else from the level root.
MechanicMask IntroducedBefore(const ToolOptions& options, const fs::path& file, const LevelData& level) {
    // For a file in the packaged layout the first parent is the world's folder and the second the
    // root, so a copied set of levels is compared with its own earlier levels and not with those
    // of the level root.
    const fs::path root =
        ResourcePathOfFile(file).empty() ? options.levelRoot : file.parent_path().parent_path();
    MechanicMask before = 0;
    // Runs over the indices below the level's own: level 3 looks at 0, 1 and 2, and level 0 at
    // none, which leaves the mask empty.
    for (int i = 0; i < level.levelIndex; ++i) {
        const std::string resource = LevelResourcePath(level.elementType, i);
        const LevelLoadResult loaded = LoadLevelFile(ResolveLevelArgument(resource, root));
        // An earlier level that is missing or does not load adds nothing to the mask and is not
        // reported here.
        if (loaded) before |= MechanicsBeyondBase(MechanicsOnBoard(*loaded.level));
    }
    return before;
}

// The way of judging depends on whether files were named. Without names the levels are judged
// together, since rules such as near-copy and curve compare levels with each other; with names
// each level is judged by itself against the earlier levels of its world.
int RunDesignCheck(const ToolOptions& options, const std::vector<std::string>& fileArgs) {
    const std::vector<fs::path> files = FilesOf(options, fileArgs);
    if (files.empty()) {
        std::cerr << "marble-levels check: no level files under " << options.levelRoot.string() << "\n";
        return EXIT_BAD_INPUT;
    }
    std::vector<std::string> faults;
    std::vector<fs::path> read;
    const std::vector<DesignLevel> levels = MeasureFiles(files, read, faults);
    std::vector<DesignFailure> failures;
    if (fileArgs.empty()) {
        failures = CheckSetDesign(levels);
    } else {
        for (size_t i = 0; i < levels.size(); ++i) {
            const DesignLevel& l = levels[i];
            const std::vector<DesignFailure> own =
                CheckLevelDesign(l, IntroducedBefore(options, read[i], l.level));
            failures.insert(failures.end(), own.begin(), own.end());
        }
    }
    for (const std::string& fault : faults)
        std::cout << fault << "\n";
    std::vector<std::string> failing;
    for (const DesignFailure& f : failures) {
        std::cout << f.level << ": " << f.rule << ": " << f.figures << "\n";
        // Collects each level name once, for the summary. A level that breaks two rules adds two
        // lines above but counts as one level: "2 broken rules on 1 of 20 levels".
        if (std::find(failing.begin(), failing.end(), f.level) == failing.end()) failing.push_back(f.level);
    }
    // Unreadable files fail the check even when no rule is broken. They are not among the levels
    // counted in the summary but are added at its end, as in "0 broken rules on 0 of 4 levels, 1
    // unreadable".
    if (failures.empty() && faults.empty()) {
        std::cout << "design: ok, " << levels.size() << (levels.size() == 1 ? " level" : " levels") << "\n";
        return EXIT_OK;
    }
    std::cout << "design: " << failures.size() << (failures.size() == 1 ? " broken rule" : " broken rules")
              << " on " << failing.size() << " of " << levels.size() << " levels";
    if (!faults.empty()) std::cout << ", " << faults.size() << " unreadable";
    std::cout << "\n";
    return EXIT_FAILED;
}

// Replaces the value of the file's "difficulty" field in place, so the rest of its layout stays.
std::string RewriteDifficulty(const fs::path& file, Difficulty badge) {
    // Read in binary, and written in binary below, so the line ends of the file survive the round
    // trip.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    const std::string field = "\"difficulty\"";
    const size_t at = text.find(field);
    // The text is searched, not parsed, so a second occurrence would leave open which of the two
    // is the level's own field. Such a file is refused unchanged. One that cannot be read gives an
    // empty text and ends here too.
    if (at == std::string::npos || text.find(field, at + 1) != std::string::npos)
        return "no single \"difficulty\" field";
    size_t value = text.find(':', at + field.size());
    if (value == std::string::npos) return "no value for \"difficulty\"";
    ++value;
    // Steps over blanks and tabs but not line breaks, so a value on the line after the colon is
    // refused as not a number.
    while (value < text.size() && (text[value] == ' ' || text[value] == '\t'))
        ++value;
    size_t end = value;
    // Finds the end of the old number. In "difficulty": 1, the range covers just the 1, and the
    // comma and whatever follows stay where they are.
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '-'))
        ++end;
    if (end == value) return "the \"difficulty\" value is not a number";
    text.replace(value, end - value, std::to_string(static_cast<int>(badge)));
    // The new text goes to a file beside the level and is then renamed over it. A write that fails
    // partway therefore leaves the level whole, and being in the same folder spares the rename a
    // move between file systems.
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Writing goes through a buffer, so a full disk may show up only when it is flushed. The
        // surrounding block then closes the stream before the rename.
        if (!out.flush()) return "cannot write " + temporary.string();
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    // An empty text means success, as in StoredSolutionFault, so the caller can test the result
    // with empty().
    return ec ? "cannot replace the file: " + ec.message() : std::string();
}

}  // namespace

// Prints one result line for each file and carries on after a fault, so a single run shows the
// state of the whole set. The exit status is settled from allOk at the end.
int RunCheck(const ToolOptions& options, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << CHECK_HELP;
        return EXIT_OK;
    }
    if (const auto option = UnknownOption(args, {"--strict", "--design"}))
        return Usage("check", "unknown option " + *option);
    const bool strict = std::find(args.begin(), args.end(), "--strict") != args.end();
    const bool design = std::find(args.begin(), args.end(), "--design") != args.end();
    std::vector<std::string> fileArgs;
    std::copy_if(args.begin(), args.end(), std::back_inserter(fileArgs),
                 [](const std::string& a) { return a != "--strict" && a != "--design"; });
    // --design is a check of its own: it leaves here, so the stored solutions are not played and
    // --strict has no effect beside it.
    if (design) return RunDesignCheck(options, fileArgs);
    const std::vector<fs::path> files = FilesOf(options, fileArgs);
    if (files.empty()) {
        std::cerr << "marble-levels check: no level files under " << options.levelRoot.string() << "\n";
        return EXIT_BAD_INPUT;
    }
    bool allOk = true;
    for (const fs::path& file : files) {
        const LevelLoadResult loaded = LoadLevelForTool(file);
        std::string line;
        std::vector<std::string> warnings;
        if (!loaded) {
            // An empty line is the sign of success. It is filled by the load error or, if the file
            // loads, by the fault of the stored solution, and the test for ok below reads nothing
            // else.
            line = loaded.error;
        } else if (std::string fault = StoredSolutionFault(*loaded.level); !fault.empty()) {
            line = file.string() + ": " + fault;
        }
        const bool ok = line.empty();
        if (ok) {
            line = file.string() + ": ok, " + LoopText(*loaded.level);
            // Warnings are gathered for levels that passed; a level with a fault shows just that
            // fault.
            warnings = LevelWarnings(*loaded.level);
        }
        // With --strict a level can print "ok" and still fail the run, because its warnings count
        // here. Once false, allOk stays false whatever the later files give.
        allOk = allOk && ok && !(strict && !warnings.empty());
        std::cout << line << "\n";
        for (const std::string& w : warnings)
            std::cout << file.string() << ": warning: " << w << "\n";
    }
    return allOk ? EXIT_OK : EXIT_FAILED;
}

int RunSimulate(const ToolOptions& options, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << SIMULATE_HELP;
        return EXIT_OK;
    }
    std::optional<std::string> file;
    std::optional<std::string> placeText;
    for (size_t i = 0; i < args.size(); ++i) {
        // Both "--place X" and "--place=X" are accepted, and a repeated option replaces the
        // earlier text. In the first form the next argument is taken as it is, even if it starts
        // with a dash.
        if (args[i] == "--place") {
            if (i + 1 >= args.size()) return Usage("simulate", "--place needs a value");
            placeText = args[++i];
        } else if (args[i].rfind("--place=", 0) == 0) {
            // Eight is the length of "--place=". An empty text after it still counts as given and
            // goes on to the placement parser.
            placeText = args[i].substr(8);
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return Usage("simulate", "unknown option " + args[i]);
        } else if (file) {
            return Usage("simulate", "more than one level file");
        } else {
            file = args[i];
        }
    }
    if (!file) return Usage("simulate", "no level file");
    if (!placeText) return Usage("simulate", "no --place");

    const LevelLoadResult loaded = LoadLevelForTool(ResolveLevelArgument(*file, options.levelRoot));
    if (!loaded) {
        std::cerr << "marble-levels simulate: " << loaded.error << "\n";
        return EXIT_BAD_INPUT;
    }
    std::string error;
    // The text passes two gates. This one checks the syntax alone, without knowing the level;
    // CheckPlacement below compares the result with the board and its marbles. The simulation runs
    // once both have passed.
    const auto placement = ParsePlacementText(*placeText, error);
    if (!placement) {
        std::cerr << "marble-levels simulate: --place: " << error << "\n";
        return EXIT_BAD_INPUT;
    }
    const PlainBoard board(*loaded.level);
    const std::vector<int> colours = LevelMarbleColours(*loaded.level);
    if (std::string fault = CheckPlacement(board, colours, *placement); !fault.empty()) {
        std::cerr << "marble-levels simulate: --place: " << fault << "\n";
        return EXIT_BAD_INPUT;
    }

    const SimulationResult run = SimulatePlacement(board, *placement);
    // The ordered type keeps fields in the order they are added, so the output reads as it is
    // built here: result, marbles, board.
    nlohmann::ordered_json out;
    out["result"] = PlayResultName(run.result);
    out["marbles"] = nlohmann::ordered_json::array();
    for (const MarbleRecord& m : run.marbles) {
        nlohmann::ordered_json path = nlohmann::ordered_json::array();
        for (BoardIndex c : m.path)
            path.push_back(CellJson(c));
        nlohmann::ordered_json marble = {{"colour", m.colour},
                                         {"start", CellJson(m.start)},
                                         {"path", std::move(path)},
                                         {"end", CellJson(m.end)},
                                         {"outcome", OutcomeName(m.outcome)}};
        // The reason belongs to failed and looping marbles. For other outcomes the key is absent
        // instead of null, so a reader has to test for it.
        if (m.outcome == RunOutcome::FAIL || m.outcome == RunOutcome::LOOP)
            marble["reason"] = RunRules::FailReasonName(m.reason);
        out["marbles"].push_back(std::move(marble));
    }
    // This is the board the run leaves behind, taken from the result. The board built from the
    // level is const and still shows the starting state.
    out["board"] = BoardJson(run.board);
    std::cout << out.dump() << "\n";
    // A placement that does not solve the level is still a valid answer, told by the "result"
    // field. The exit status speaks only of bad input.
    return EXIT_OK;
}

int RunSolve(const ToolOptions& options, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << SOLVE_HELP;
        return EXIT_OK;
    }
    bool all = false;
    std::optional<std::string> file;
    for (const std::string& a : args) {
        if (a == "--all") {
            all = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage("solve", "unknown option " + a);
        } else if (file) {
            return Usage("solve", "more than one level file");
        } else {
            file = a;
        }
    }
    if (!file) return Usage("solve", "no level file");
    const fs::path path = ResolveLevelArgument(*file, options.levelRoot);
    const LevelLoadResult loaded = LoadLevelForTool(path);
    if (!loaded) {
        std::cerr << "marble-levels solve: " << loaded.error << "\n";
        return EXIT_BAD_INPUT;
    }
    Solver solver(PlainBoard(*loaded.level), LevelMarbleColours(*loaded.level));
    // The two modes use different searches: CountAll goes through the solutions to number them,
    // while FindOne below returns a single one. A count of 0 is printed as well, and the status
    // says the same.
    if (all) {
        const uint64_t count = solver.CountAll();
        std::cout << count << "\n";
        return count > 0 ? EXIT_OK : EXIT_FAILED;
    }
    const auto solution = solver.FindOne();
    if (!solution) {
        std::cerr << "marble-levels solve: " << path.string() << ": no solution\n";
        return EXIT_FAILED;
    }
    // Written in the syntax that simulate reads, so the line can be passed straight to its --place
    // option.
    std::cout << FormatPlacementText(*solution) << "\n";
    return EXIT_OK;
}

// One pass over the files builds both the table and the JSON array, and the option decides at the
// end which is printed. A new figure therefore has to be added in three places: the header, the
// row and the JSON object.
int RunStats(const ToolOptions& options, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << STATS_HELP;
        return EXIT_OK;
    }
    if (const auto option = UnknownOption(args, {"--json"}))
        return Usage("stats", "unknown option " + *option);
    const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
    std::vector<std::string> fileArgs;
    std::copy_if(args.begin(), args.end(), std::back_inserter(fileArgs),
                 [](const std::string& a) { return a != "--json"; });
    const std::vector<fs::path> files = FilesOf(options, fileArgs);
    if (files.empty()) {
        std::cerr << "marble-levels stats: no level files under " << options.levelRoot.string() << "\n";
        return EXIT_BAD_INPUT;
    }
    std::vector<std::vector<std::string>> rows = {
        {"level", "marbles", "colours", "mechanics", "solutions", "loops", "search", "plan", "difficulty",
         "assignments", "interaction", "uses", "traps", "dead", "design", "measured", "badge"}};
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    bool allOk = true;
    std::vector<std::string> faults;
    for (const fs::path& file : files) {
        const LevelLoadResult loaded = LoadLevelForTool(file);
        if (!loaded) {
            faults.push_back(loaded.error);
            allOk = false;
            continue;
        }
        const LevelData& level = *loaded.level;
        const std::vector<int> colours = LevelMarbleColours(level);
        // A sorted copy, because std::unique drops only equal neighbours: 41, 44, 41 becomes 41,
        // 41, 44 and then two colours. The original list keeps its length for the marble count.
        std::vector<int> distinct = colours;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        const DesignFigures f = MeasureDesign(level);
        const uint64_t loops = f.loops;
        const double difficulty = f.difficulty;
        const bool solved = f.solutions > 0;
        // A level without a solution still gets its row, but the command ends with EXIT_FAILED.
        allOk = allOk && solved;
        std::string usesText;
        nlohmann::ordered_json usesJson = nlohmann::ordered_json::object();
        for (int m = 0; m < MECHANIC_COUNT; ++m) {
            // Leaves the mechanic out of both outputs when the figures do not report it, so a
            // missing name differs from a share of 0%.
            if (!f.Reported(m)) continue;
            const double share = f.uses[static_cast<size_t>(m)];
            // Rounded down, so 100% is not shown for a mechanic that some solutions avoid: a share
            // of 0.996 reads 99%. The small addition makes up for binary fractions, as 0.29 * 100
            // comes out just below 29 and would otherwise read 28%. The JSON keeps the share
            // itself.
            usesText += (usesText.empty() ? "" : ",") + std::string(MechanicName(m)) + " " +
                        std::to_string(static_cast<int>(std::floor(share * 100 + 1e-9))) + "%";
            usesJson[std::string(MechanicName(m))] = share;
        }
        const std::string assignments = std::to_string(f.assignments) + (f.assignmentsSaturated ? "+" : "");
        const char* measured = solved ? BadgeName(DesignBadge(f.design)) : "-";
        // The order has to match the header row, column for column. The widths below are sized
        // from the header, so a row with more cells than it would write past their end.
        rows.push_back({LevelName(file), std::to_string(colours.size()), std::to_string(distinct.size()),
                        MechanicsOf(level), std::to_string(f.solutions), std::to_string(loops),
                        Fixed(f.searchBits), Fixed(f.planBits), Fixed(difficulty), assignments,
                        std::to_string(f.interaction), usesText.empty() ? "-" : usesText,
                        std::to_string(f.traps.size()), std::to_string(f.deadPartials), Fixed(f.design),
                        measured, BadgeName(level.difficulty)});
        nlohmann::ordered_json traps = nlohmann::ordered_json::array();
        for (const Placement& t : f.traps)
            traps.push_back({{"colour", t.colour}, {"cell", CellJson(t.start)}});
        // For a level without a solution, difficulty and design are null instead of a number, and
        // measured is "-". The numbers stay unrounded here, while the table shows one decimal.
        array.push_back(
            {{"level", LevelName(file)},
             {"marbles", colours.size()},
             {"colours", distinct.size()},
             {"mechanics", MechanicsOf(level)},
             {"solutions", f.solutions},
             {"loops", loops},
             {"search", f.searchBits},
             {"plan", f.planBits},
             {"difficulty", solved ? nlohmann::ordered_json(difficulty) : nlohmann::ordered_json()},
             {"assignments", f.assignments},
             {"assignmentsSaturated", f.assignmentsSaturated},
             {"interaction", f.interaction},
             {"uses", std::move(usesJson)},
             {"traps", std::move(traps)},
             {"dead", f.deadPartials},
             {"blindNests", f.blindNests},
             {"surplusCells", f.surplusCells},
             {"design", solved ? nlohmann::ordered_json(f.design) : nlohmann::ordered_json()},
             {"measured", measured},
             {"badge", BadgeName(level.difficulty)}});
    }
    if (json) {
        std::cout << array.dump() << "\n";
    } else {
        std::vector<size_t> widths(rows[0].size(), 0);
        for (const auto& row : rows) {
            for (size_t i = 0; i < row.size(); ++i)
                widths[i] = std::max(widths[i], row[i].size());
        }
        for (const auto& row : rows) {
            std::string line;
            for (size_t i = 0; i < row.size(); ++i) {
                line += row[i];
                // Pads to the widest cell of the column and adds two blanks: "Earth/3" in a column
                // ten wide gets 3 + 2. The last column is left as it is, so lines do not end in
                // blanks.
                if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + 2, ' ');
            }
            std::cout << line << "\n";
        }
    }
    // Faults go to stderr after the table, which keeps the JSON on stdout readable for another
    // program.
    for (const std::string& fault : faults)
        std::cerr << "marble-levels stats: " << fault << "\n";
    return allOk ? EXIT_OK : EXIT_FAILED;
}

// Compares each level's stored difficulty with the badge of its measured design. A difference is a
// finding, not a failure, so without --write it leaves the status alone.
int RunBadge(const ToolOptions& options, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << BADGE_HELP;
        return EXIT_OK;
    }
    if (const auto option = UnknownOption(args, {"--write"}))
        return Usage("badge", "unknown option " + *option);
    const bool write = std::find(args.begin(), args.end(), "--write") != args.end();
    std::vector<std::string> fileArgs;
    std::copy_if(args.begin(), args.end(), std::back_inserter(fileArgs),
                 [](const std::string& a) { return a != "--write"; });
    const std::vector<fs::path> files = FilesOf(options, fileArgs);
    if (files.empty()) {
        std::cerr << "marble-levels badge: no level files under " << options.levelRoot.string() << "\n";
        return EXIT_BAD_INPUT;
    }
    // The last problem met decides the status: an unreadable file followed by one without a
    // solution ends in EXIT_FAILED.
    int status = EXIT_OK;
    for (const fs::path& file : files) {
        const LevelLoadResult loaded = LoadLevelForTool(file);
        if (!loaded) {
            std::cerr << "marble-levels badge: " << loaded.error << "\n";
            status = EXIT_BAD_INPUT;
            continue;
        }
        const DesignFigures f = MeasureDesign(*loaded.level);
        // Without a solution there is no design figure to take a badge from, so the stored
        // difficulty is left as it is, even with --write.
        if (f.solutions == 0) {
            std::cerr << "marble-levels badge: " << file.string() << ": no solution\n";
            status = EXIT_FAILED;
            continue;
        }
        const Difficulty badge = DesignBadge(f.design);
        // Levels that already agree print nothing, so a set in order gives no output and --write
        // does not touch its files.
        if (badge == loaded.level->difficulty) continue;
        std::cout << LevelName(file) << ": " << BadgeName(loaded.level->difficulty) << " -> "
                  << BadgeName(badge) << " (design " << Fixed(f.design) << ")" << (write ? ", written" : "")
                  << "\n";
        if (!write) continue;
        // A file that cannot be rewritten is reported with its reason, and the loop goes on with
        // the next one.
        if (std::string fault = RewriteDifficulty(file, badge); !fault.empty()) {
            std::cerr << "marble-levels badge: " << file.string() << ": " << fault << "\n";
            status = EXIT_BAD_INPUT;
        }
    }
    return status;
}
