/*
 * Builds the Markdown page on the levels and a curve picture for each world with more than one
 * level. WriteLevelDocs first loads and measures every level, because the curves share one scale
 * that depends on the figures of several worlds. It then goes through the worlds again, reading
 * their ideas, drawing the curve and adding a table. A level that fails to load becomes a row with
 * its fault and does not end the run, while a failure to write does.
 */
#include "LevelDocs.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "CurvePicture.h"
#include "rules/LevelData.h"
#include "rules/LevelDesign.h"

namespace fs = std::filesystem;

namespace {

// Either level is set and figures holds its measurements, or level is empty and fault says why.
// Test level before using figures.
struct Row {
    int index = 0;
    std::optional<LevelData> level;
    std::string fault;
    DesignFigures figures;
};

int LevelsIn(ElementTypes world) {
    return world == ElementTypes::STONE || world == ElementTypes::FUN ? 1
                                                                      : GameConstants::LEVELS_IN_MAIN_ELEMENT;
}

// Infinity, the design of a level without solution, becomes a dash; other values get one decimal.
std::string Fixed(double value) {
    if (std::isinf(value)) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// "N: idea" lines; others are noted and left out.
std::map<int, std::string> ReadIdeas(const fs::path& file, std::string& notes) {
    // Keyed by level number. A file that cannot be opened gives an empty map and no note, so its
    // table merely has blank idea cells.
    std::map<int, std::string> ideas;
    std::ifstream in(file);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        const size_t colon = line.find(':');
        int index = -1;
        // The first character that is not a digit must be the colon itself. "3: text" passes,
        // while "3a: text", " 3: text" and ": text" are noted and skipped.
        if (colon != std::string::npos && colon > 0 && line.find_first_not_of("0123456789") == colon) {
            index = std::stoi(line.substr(0, colon));
        }
        if (index < 0) {
            notes += file.string() + ":" + std::to_string(lineNumber) + ": not \"N: idea\"\n";
            continue;
        }
        std::string idea = line.substr(colon + 1);
        idea.erase(0, idea.find_first_not_of(" \t"));
        // A table cell: a bar would end it.
        for (size_t at = idea.find('|'); at != std::string::npos; at = idea.find('|', at + 2))
            idea.replace(at, 1, "\\|");
        // When a level number appears twice, the later line wins.
        ideas[index] = idea;
    }
    return ideas;
}

// Lists the reported mechanics, separated by commas, or gives a dash when there are none.
std::string MechanicsText(const DesignFigures& f) {
    std::string text;
    for (int m = 0; m < MECHANIC_COUNT; ++m) {
        if (!f.Reported(m)) continue;
        const double share = f.uses[static_cast<size_t>(m)];
        text += (text.empty() ? "" : ", ") + std::string(MechanicName(m));
        // A share of 1 goes without a figure. Rounding down keeps a lesser share from reading as
        // 100 %: 0.996 shows as 99 %.
        if (share < 1) text += " (" + std::to_string(static_cast<int>(std::floor(share * 100))) + " %)";
    }
    return text.empty() ? "-" : text;
}

}  // namespace

// Returns an empty string on success and otherwise the error that ended the run. Bad idea lines
// are appended to notes and do not count as failure.
std::string WriteLevelDocs(const DocsOptions& options, std::string& notes) {
    // The map is ordered by enum value, so the sections follow the enum, and rows are added in
    // level order.
    std::map<ElementTypes, std::vector<Row>> worlds;
    // The scale reaches at least 12, so worlds of easy levels are not stretched to fill the
    // picture.
    double top = 12;
    for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e) {
        const auto world = static_cast<ElementTypes>(e);
        for (int i = 0; i < LevelsIn(world); ++i) {
            Row row;
            row.index = i;
            const fs::path file = options.levelRoot / ElementName(world) / (std::to_string(i) + ".json");
            const LevelLoadResult loaded = LoadLevelFile(file);
            if (!loaded) {
                row.fault = loaded.error;
            } else if (std::string fault =
                           CheckLevelMatchesResource(*loaded.level, LevelResourcePath(world, i));
                       !fault.empty()) {
                // A level that loads but does not match its resource path is treated like one that
                // does not load.
                row.fault = fault;
            } else {
                row.level = *loaded.level;
                row.figures = MeasureDesign(*loaded.level);
                // Only the first four worlds can raise the common scale; a higher figure elsewhere
                // is drawn at the top edge. An infinite design is left out, as it would make the
                // scale infinite.
                if (e < 4 && std::isfinite(row.figures.design)) top = std::max(top, row.figures.design);
            }
            worlds[world].push_back(std::move(row));
        }
    }
    // Rounded up to a multiple of 4, the spacing of the grid, so the top edge falls on a grid
    // line: 13.2 becomes 16.
    top = std::ceil(top / 4) * 4;

    // The pictures go in "levels" beside the page, where the relative links written below expect
    // them.
    const fs::path pictures = options.out.parent_path() / "levels";
    std::error_code ec;
    // A directory that already exists is no error, so the page can be regenerated in place.
    fs::create_directories(pictures, ec);
    if (ec) return "cannot create " + pictures.string() + ": " + ec.message();

    std::ostringstream md;
    md << "# The levels\n\n"
       << "Written by `level-docs` from `assets/Levels` and the ideas in `docs/ideas/<World>.txt` (one line\n"
       << "\"N: idea\" a level); regenerate it rather than edit it (see the README, \"Authoring "
          "levels\").\n\n"
       << "The figures are those of `marble-levels stats`: *solutions* count ordered placements, "
          "*assignments*\n"
       << "the distinct sets of (colour, cell) among them; *interaction* is the fewest marbles of a "
          "solution\n"
       << "that would not reach their nest launched first; *traps* are cells where a colour reaches its "
          "nest\n"
       << "alone but which no solution uses; *design* rates the reasoning a level needs, in bits, and gives\n"
       << "the badge (under 3 EASY, under 7 NORMAL, else HARD). A mechanic some solutions do without shows "
          "the\n"
       << "share that use it.\n\n"
       << "Each curve shows the design figure of a world's levels from 0 to 19 over the badge bands (green\n"
       << "EASY, yellow NORMAL, red HARD; a grid line every 4), with the mean of each block of five levels "
          "as a\n"
       << "purple bar.\n";
    for (const auto& [world, rows] : worlds) {
        const std::string name = ElementName(world);
        const std::map<int, std::string> ideas = ReadIdeas(options.ideas / (name + ".txt"), notes);
        md << "\n## " << name << "\n\n";
        // A single level makes no curve, so such a world gets only its table.
        if (rows.size() > 1) {
            std::vector<double> designs;
            // A level that did not load keeps its place in the curve as infinity, so the numbers
            // below stay in step; it is drawn at the top, like a level without solution.
            for (const Row& row : rows)
                designs.push_back(row.level ? row.figures.design : std::numeric_limits<double>::infinity());
            const fs::path picture = pictures / (name + ".png");
            if (!DrawCurve(designs, top).SavePng(picture.string())) return "cannot write " + picture.string();
            md << "![" << name << ": design figure by level](levels/" << name << ".png)\n\n";
        }
        md << "| Level | Idea | Mechanics | Marbles | Solutions | Assignments | Interaction | Traps | Design "
              "| Badge |\n"
           << "|---:|---|---|---:|---:|---:|---:|---:|---:|---|\n";
        for (const Row& row : rows) {
            const auto idea = ideas.find(row.index);
            md << "| " << row.index << " | " << (idea == ideas.end() ? "" : idea->second) << " | ";
            if (!row.level) {
                // The fault takes the Mechanics cell and seven empty cells follow, which keeps the
                // row at the header's ten columns.
                md << "does not load: " << row.fault << " | | | | | | | |\n";
                continue;
            }
            const DesignFigures& f = row.figures;
            // A plus after the assignments marks a saturated count. The badge is the difficulty
            // held in the level itself, not one worked out here from the design.
            md << MechanicsText(f) << " | " << f.marbles << " | " << f.solutions << " | " << f.assignments
               << (f.assignmentsSaturated ? "+" : "") << " | " << f.interaction << " | " << f.traps.size()
               << " | " << Fixed(f.design) << " | " << BadgeName(row.level->difficulty) << " |\n";
        }
    }
    // The page is opened only once its text is complete, so an earlier error return leaves the
    // previous page as it was, though some pictures may already be new.
    std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
    out << md.str();
    // Flushing brings out errors still held back by buffering, such as a full disk, and the test
    // also catches a file that could not be opened.
    if (!out.flush()) return "cannot write " + options.out.string();
    return {};
}
