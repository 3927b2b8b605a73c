/*
 * Carries out the check, simulate, solve and stats commands. Each Run function answers a help
 * request first, then sorts out its arguments, loads levels through LoadLevelForTool and turns
 * each into a PlainBoard and a list of marble colours. From there a level goes either to the
 * simulator, with its stored placement or one from the command line, or to the Solver, which
 * searches placements itself. check and stats walk many files and fold every failure into one exit
 * status, while simulate and solve take a single file and stop at the first fault.
 */
#include "Commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <tuple>

#include "LevelFiles.h"
#include "PlacementText.h"
#include "rules/MirrorKinds.h"
#include "rules/Solver.h"

namespace fs = std::filesystem;

namespace {

const char* CHECK_HELP =
    "usage: marble-levels check [--strict] [FILE...]\n"
    "Reads each level file as the game does (JSON shape, at least 10x10 values, marble values with\n"
    "queue digits 1..n and colours 41..47, at most 8 marbles, 0 or 2 worm holes) and plays its stored\n"
    "solution. Without files, checks every level under the level root. Prints one line per file,\n"
    "\"ok\" with the number of reachable placements that loop (every launch cell on every board the\n"
    "earlier marbles can leave), or the fault; then a \"warning:\" line for each legal but unusual\n"
    "cell (a code that builds nothing, a mirror or worm hole on the ring, a mirror orientation above 1,\n"
    "a nest or wall inside). Exit status 1 if any file fails, or with --strict has a warning.\n";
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
    "usage: marble-levels stats [FILE...]\n"
    "A table of every level (or of the files given): marbles, mechanics used, number of solutions,\n"
    "reachable placements that loop, the measured difficulty (search and planning bits, their score\n"
    "and the badge it suggests) and the level's own badge.\n";

// Looks at every argument, wherever it stands, and runs before any other parsing, so "solve
// --bogus -h" prints the help instead of a complaint. A value is not exempt: "--place -h" asks for
// help too.
bool WantsHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") return true;
    }
    return false;
}

// Returns the status as well as printing the fault, so a caller can end with a single "return
// Usage(...)".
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
        // A lone "-" or an empty argument is not an option here; it falls through and is later
        // treated as a file name.
        if (a.size() < 2 || a[0] != '-') continue;
        bool found = false;
        // The argument is a std::string, so == compares the text with each known option, not the
        // pointers.
        for (const char* k : known)
            found = found || a == k;
        if (!found) return a;
    }
    return std::nullopt;
}

// Files named on the command line keep the order they were given in. The level root is searched,
// and the result sorted, only when none is named, so an empty result means that search found
// nothing. Options must be taken out of args beforehand, since each entry left is resolved as a
// level.
std::vector<fs::path> FilesOf(const ToolOptions& options, const std::vector<std::string>& args) {
    std::vector<fs::path> files;
    files.reserve(args.size());
    for (const std::string& a : args)
        files.push_back(ResolveLevelArgument(a, options.levelRoot));
    if (files.empty()) {
        files = FindLevelFiles(options.levelRoot);
        // World by world in the game's order, each level by its number, so a table reads as the curve.
        const auto order = [](const fs::path& file) {
            // Starts one past the last world, so a file whose folder matches no element name sorts
            // behind all the worlds.
            int world = ELEMENT_TYPES_COUNT;
            for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e) {
                if (file.parent_path().filename() == ElementName(static_cast<ElementTypes>(e))) world = e;
            }
            const std::string stem = file.stem().string();
            // std::stoi throws on a stem that does not begin with a number, so the digits are
            // tested first and any other name counts as 0.
            const bool numbered = !stem.empty() && std::all_of(stem.begin(), stem.end(),
                                                               [](char c) { return c >= '0' && c <= '9'; });
            // Tuples compare from left to right: world, then number, then the path to settle ties.
            // Comparing numbers puts level 2 before level 10, where the path order from
            // FindLevelFiles has "10.json" before "2.json".
            return std::make_tuple(world, numbered ? std::stoi(stem) : 0, file.string());
        };
        std::stable_sort(files.begin(), files.end(),
                         [&](const fs::path& a, const fs::path& b) { return order(a) < order(b); });
    }
    return files;
}

// "Earth/3" for a packaged level, else the file as given.
std::string LevelName(const fs::path& file) {
    // An empty resource path means the file lies outside the packaged layout. Otherwise substr(7)
    // drops the seven characters of "Levels/", so "Levels/Earth/3" becomes "Earth/3".
    const std::string resource = ResourcePathOfFile(file);
    return resource.empty() ? file.string() : resource.substr(7);
}

// How many reachable placements loop: "0 looping placements".
std::string LoopText(const LevelData& level) {
    Solver solver(PlainBoard(level), LevelMarbleColours(level));
    // The count itself is not needed; the call is made for the search it runs, which has to come
    // before the loop total is read from Stats().
    solver.CountAll();
    const uint64_t loops = solver.Stats().loops;
    return std::to_string(loops) + (loops == 1 ? " looping placement" : " looping placements");
}

// Why the stored solution does not solve its level; empty when it does.
std::string StoredSolutionFault(const LevelData& level) {
    const PlainBoard board(level);
    const std::vector<Placement> placement = PlacementFromSolution(CreateOriginalSolution(level));
    const std::vector<int> colours = LevelMarbleColours(level);
    // The placement is checked before it is run, so a solution that cannot be laid on the board is
    // reported as such and never reaches the simulator.
    if (std::string fault = CheckPlacement(board, colours, placement); !fault.empty()) {
        return "stored solution cannot be placed: " + fault;
    }
    const SimulationResult run = SimulatePlacement(board, placement);
    if (run.result == PlayResult::SOLVED) return {};
    // The message describes the last marble recorded and uses the number of records as its place
    // in the launch order: with two records it reads "marble 2", followed by its colour, start,
    // end and outcome.
    const MarbleRecord& last = run.marbles.back();
    return "stored solution fails: marble " + std::to_string(run.marbles.size()) + " (" +
           std::to_string(last.colour) + " from " + CellText(last.start) + ") ends at " + CellText(last.end) +
           ": " + OutcomeName(last.outcome);
}

// A cell becomes a two-element array with x first, so (0, 4) is written as [0,4].
nlohmann::ordered_json CellJson(BoardIndex c) {
    return nlohmann::ordered_json::array({c.x, c.y});
}

// Gives the board as two grids of equal shape, one of area values and one of area positions, so
// the same row and column in both describe the same cell.
nlohmann::ordered_json BoardJson(const PlainBoard& board) {
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    nlohmann::ordered_json pos = nlohmann::ordered_json::array();
    // Rows run from the highest y down to 0, so the text reads with the top row first. Cell (x, y)
    // is therefore found at [HEIGHT - 1 - y][x], and the row for y = 0 comes last.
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

// Marks each area value found on the board, then lists the names of the marked ones, separated by
// commas. The order is that of MIRROR_KINDS followed by wall and wormhole, not the order on the
// board, so two levels with the same mechanics give the same text.
std::string MechanicsOf(const LevelData& level) {
    using namespace ItemConstants;
    const PlainBoard board(level);
    // Indexed by item code from 0 to WORMHOLE. Board values outside that range are skipped below,
    // but the codes in the name list are used as they are, so each MIRROR_KINDS code and WALL must
    // lie within it.
    bool used[WORMHOLE + 1] = {};
    for (int x = 0; x < AreaConstants::WIDTH; ++x) {
        for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
            const int v = board.GetAreaValue(x, y);
            if (v >= 0 && v <= WORMHOLE) used[v] = true;
        }
    }
    std::vector<std::pair<int, std::string_view>> names;
    names.reserve(std::size(MIRROR_KINDS) + 2);
    for (const MirrorKind& kind : MIRROR_KINDS)
        names.emplace_back(kind.code, kind.name);
    names.emplace_back(WALL, "wall");
    names.emplace_back(WORMHOLE, "wormhole");
    std::string text;
    for (const auto& [code, name] : names) {
        if (used[code]) text += (text.empty() ? "" : ",") + std::string(name);
    }
    // A dash keeps the table column filled when none of the named items is on the board.
    return text.empty() ? "-" : text;
}

// The switch has no default, so a compiler that checks enum switches can point out a badge added
// without a name. The "?" is reached only by a value that matches none of the cases.
const char* BadgeName(Difficulty d) {
    switch (d) {
        case Difficulty::EASY:
            return "EASY";
        case Difficulty::NORMAL:
            return "NORMAL";
        case Difficulty::HARD:
            return "HARD";
    }
    return "?";
}

// Rounds to one decimal, so 3.14159 gives "3.1". Infinity is handled first because printf may
// spell it "inf" or "infinity", depending on the C library.
std::string Fixed(double value) {
    if (std::isinf(value)) return "inf";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

int RunCheck(const ToolOptions& options, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << CHECK_HELP;
        return EXIT_OK;
    }
    if (const auto option = UnknownOption(args, {"--strict"}))
        return Usage("check", "unknown option " + *option);
    const bool strict = std::find(args.begin(), args.end(), "--strict") != args.end();
    // --strict may stand anywhere among the files, so it is filtered out here; otherwise FilesOf
    // would try to resolve it as a level.
    std::vector<std::string> fileArgs;
    std::copy_if(args.begin(), args.end(), std::back_inserter(fileArgs),
                 [](const std::string& a) { return a != "--strict"; });
    const std::vector<fs::path> files = FilesOf(options, fileArgs);
    if (files.empty()) {
        std::cerr << "marble-levels check: no level files under " << options.levelRoot.string() << "\n";
        return EXIT_BAD_INPUT;
    }
    bool allOk = true;
    for (const fs::path& file : files) {
        const LevelLoadResult loaded = LoadLevelForTool(file);
        // An empty line after the tests below means the file passed. A load error is printed as it
        // stands, while a fault in the solution gets the file name put in front.
        std::string line;
        std::vector<std::string> warnings;
        if (!loaded) {
            line = loaded.error;
        } else if (std::string fault = StoredSolutionFault(*loaded.level); !fault.empty()) {
            line = file.string() + ": " + fault;
        }
        const bool ok = line.empty();
        if (ok) {
            line = file.string() + ": ok, " + LoopText(*loaded.level);
            // Warnings are gathered only for a level that passed, so a failing file prints just
            // its fault.
            warnings = LevelWarnings(*loaded.level);
        }
        // One bad file makes the whole run fail, yet the loop goes on so that each file gets its
        // line. A sound level with one warning leaves allOk unchanged normally, but clears it
        // under --strict.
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
    // Accepts the file and --place in either order. When --place is repeated the last one wins,
    // while a second file name is an error.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--place") {
            if (i + 1 >= args.size()) return Usage("simulate", "--place needs a value");
            // Moving i past the value keeps the loop from reading it again as a file name or an
            // option.
            placeText = args[++i];
        } else if (args[i].rfind("--place=", 0) == 0) {
            // Skips the eight characters of "--place=". The rfind call with position 0 matches
            // only at the start of the argument.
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
    const auto placement = ParsePlacementText(*placeText, error);
    if (!placement) {
        std::cerr << "marble-levels simulate: --place: " << error << "\n";
        return EXIT_BAD_INPUT;
    }
    const PlainBoard board(*loaded.level);
    const std::vector<int> colours = LevelMarbleColours(*loaded.level);
    // Text that parses may still not fit this level, so it is checked against the board and the
    // level's marbles before the run.
    if (std::string fault = CheckPlacement(board, colours, *placement); !fault.empty()) {
        std::cerr << "marble-levels simulate: --place: " << fault << "\n";
        return EXIT_BAD_INPUT;
    }

    const SimulationResult run = SimulatePlacement(board, *placement);
    // ordered_json writes keys in the order they are added, so the result comes first and the
    // board last.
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
        // The reason is given only for the FAIL and LOOP outcomes; for the others the key is left
        // out, so a reader of the JSON must not expect it.
        if (m.outcome == RunOutcome::FAIL || m.outcome == RunOutcome::LOOP)
            marble["reason"] = RunRules::FailReasonName(m.reason);
        out["marbles"].push_back(std::move(marble));
    }
    // This is the board carried in the run's result; the local board was built const as the
    // starting position.
    out["board"] = BoardJson(run.board);
    std::cout << out.dump() << "\n";
    // The status says that the run took place, not that the level was solved. A placement that
    // loses still returns EXIT_OK, with its outcome in the JSON.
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
    if (all) {
        // The count is printed even when it is 0, so a script reads a number in either case and
        // the status tells the two apart. Without --all, an unsolvable level prints nothing on
        // stdout.
        const uint64_t count = solver.CountAll();
        std::cout << count << "\n";
        return count > 0 ? EXIT_OK : EXIT_FAILED;
    }
    const auto solution = solver.FindOne();
    if (!solution) {
        std::cerr << "marble-levels solve: " << path.string() << ": no solution\n";
        return EXIT_FAILED;
    }
    std::cout << FormatPlacementText(*solution) << "\n";
    return EXIT_OK;
}

int RunStats(const ToolOptions& options, const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::cout << STATS_HELP;
        return EXIT_OK;
    }
    if (const auto option = UnknownOption(args, {})) return Usage("stats", "unknown option " + *option);
    const std::vector<fs::path> files = FilesOf(options, args);
    if (files.empty()) {
        std::cerr << "marble-levels stats: no level files under " << options.levelRoot.string() << "\n";
        return EXIT_BAD_INPUT;
    }
    // The header is row 0 and takes part in the width calculation like any other. It also fixes
    // the number of columns, so each data row must have the same number of cells in the same
    // order.
    std::vector<std::vector<std::string>> rows = {{"level", "marbles", "colours", "mechanics", "solutions",
                                                   "loops", "search", "plan", "difficulty", "measured",
                                                   "badge"}};
    bool allOk = true;
    std::vector<std::string> faults;
    for (const fs::path& file : files) {
        const LevelLoadResult loaded = LoadLevelForTool(file);
        // A level that cannot be loaded gets no row. Its fault is kept until the table is out, so
        // that error lines do not break it up.
        if (!loaded) {
            faults.push_back(loaded.error);
            allOk = false;
            continue;
        }
        const std::vector<int> colours = LevelMarbleColours(*loaded.level);
        // Works on a copy because the solver is given the colours in their own order. std::unique
        // drops only neighbouring repeats, hence the sort: 41, 44, 41 becomes 41, 41, 44 and then
        // two colours.
        std::vector<int> distinct = colours;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        Solver solver(PlainBoard(*loaded.level), colours);
        const uint64_t count = solver.CountAll();
        const SolverStats& stats = solver.Stats();
        // A level without any solution still gets its row, but the command returns EXIT_FAILED.
        allOk = allOk && count > 0;
        // The last two cells are meant to be compared: the badge suggested by the measured
        // difficulty, then the one stored in the level. With no solution the suggested badge is
        // replaced by a dash.
        rows.push_back({LevelName(file), std::to_string(colours.size()), std::to_string(distinct.size()),
                        MechanicsOf(*loaded.level), std::to_string(count), std::to_string(stats.loops),
                        Fixed(stats.searchBits), Fixed(stats.planBits), Fixed(stats.Difficulty()),
                        count > 0 ? BadgeName(SuggestedBadge(stats.Difficulty())) : "-",
                        BadgeName(loaded.level->difficulty)});
    }
    std::vector<size_t> widths(rows[0].size(), 0);
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    }
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // Pads each cell to its column's width plus two spaces: "wall" in a column nine wide
            // gets 9 - 4 + 2 = 7. The last column is left unpadded, so lines have no trailing
            // blanks.
            if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + 2, ' ');
        }
        std::cout << line << "\n";
    }
    for (const std::string& fault : faults)
        std::cerr << "marble-levels stats: " << fault << "\n";
    return allOk ? EXIT_OK : EXIT_FAILED;
}
