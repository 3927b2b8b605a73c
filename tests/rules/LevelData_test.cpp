/*
 * Checks how level JSON becomes a LevelData and what is derived from it: refusals, warnings,
 * resource paths, the launch order of the marbles and the board built from the cells. Most cases
 * start from the EXAMPLE text. Replaced edits it as raw text, for faults in the JSON form, while
 * WithCells parses it, sets cells and writes it out again, for cases about cell values. The result
 * goes through ParseLevelJson, or through files in a TempDir and LoadLevelResource where the path
 * matters. Rows are stored top first, so row r of the file is y = 9 - r on the board.
 */
#include "rules/LevelData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "TestLevels.h"
#include "rules/PlainBoard.h"

namespace fs = std::filesystem;

namespace {

// One blue marble launched first from (0, 5), a fixed mirror on (5, 5), the blue nest on (5, 0).
const char* EXAMPLE = R"({
  "elementType": 0, "difficulty": 0, "levelIndex": 0,
  "areaValue": {"rows": [
    {"row": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"row": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"row": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"row": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"row": [441, 0, 0, 0, 0, 100, 0, 0, 0, 0]},
    {"row": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"row": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"row": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"row": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"row": [0, 0, 0, 0, 0, 4, 0, 0, 0, 0]}
  ]}
})";

// Changes only the first occurrence of from. If there is none, the calling test fails but the text
// comes back unchanged, so a case whose pattern no longer matches EXAMPLE is reported here and not
// only by a puzzling parse result later.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Falls back to an empty LevelData when the example does not parse, because result.level must not
// be dereferenced on failure. The EXPECT has already marked the test as failed by then.
LevelData ExampleLevel() {
    const LevelLoadResult result = ParseLevelJson(EXAMPLE, "example");
    EXPECT_TRUE(result) << result.error;
    return result ? *result.level : LevelData{};
}

// The example with some cells changed, as file text.
std::string WithCells(CellValues cells) {
    // Every call starts from a fresh example, so the marble 441 on (0, 5), the mirror 100 on (5,
    // 5) and the nest 4 on (5, 0) are still there unless the list overwrites them. Queue digits in
    // the cases must allow for that 441, which already takes digit 1.
    LevelData level = ExampleLevel();
    for (const auto& [cell, value] : cells)
        level.SetValueAt(cell.x, cell.y, value);
    return LevelToJson(level);
}

// A directory tree that lives as long as the object, for tests that need level files at chosen
// paths.
class TempDir {
public:
    // The process id keeps test processes running side by side apart. Within one process the name
    // is the same each time, so two TempDir objects must not be alive together: the second would
    // wipe the files of the first.
    TempDir() : path(fs::temp_directory_path() / ("marble-level-test-" + std::to_string(getpid()))) {
        // Clears what a crashed run with the same process id may have left, so a test sees only
        // the files it wrote itself.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    void Write(const std::string& relative, const std::string& text) const {
        // An ofstream does not create directories, so the parents have to exist before the file is
        // opened.
        fs::create_directories((path / relative).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the test loads it.
        std::ofstream(path / relative) << text;
    }
    const fs::path path;
};

}  // namespace

TEST(LevelData, ParsesTheFileForm) {
    const LevelData level = ExampleLevel();
    EXPECT_EQ(level.elementType, ElementTypes::EARTH);
    EXPECT_EQ(level.difficulty, Difficulty::EASY);
    EXPECT_EQ(level.levelIndex, 0);
    // The same cell seen both ways: rows[4].row[0] is the fifth row from the top, so y = 9 - 4 = 5
    // and ValueAt(0, 5) returns the same 441.
    EXPECT_EQ(level.areaValue.rows[4].row[0], 441);
    EXPECT_EQ(level.ValueAt(0, 5), 441);
    EXPECT_EQ(level.ValueAt(5, 5), 100);
    EXPECT_EQ(level.ValueAt(5, 0), 4);

    // Writing a level and parsing it again must give an equal level. WithCells depends on this,
    // since its cases reach the parser only through LevelToJson.
    const LevelLoadResult again = ParseLevelJson(LevelToJson(level), "written");
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(*again.level, level);
}

TEST(LevelData, EveryFaultRefusesTheLevelNamingFileAndCell) {
    // A level text that must be refused, and a part of the error message that proves it was
    // refused for the intended reason.
    struct Case {
        std::string text;
        const char* fragment;
    };
    // Replaced removes just the first of the blank rows, which leaves nine.
    const std::string rows9 = Replaced(EXAMPLE, "    {\"row\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},\n", "");
    // A marble value is its colour times 10 plus its queue digit: 441 is colour 44, digit 1. The
    // digit is judged before the colour, so 409 is refused for its digit 9 although colour 40 is
    // wrong too. 4294967396 is 2^32 + 100 and would turn into the valid mirror 100 if it were cut
    // to 32 bits. Cells are met from the top row down, left to right, which decides the cell a
    // message names: of the nine marbles the last one met is 448 on (9, 1), and of the three worm
    // holes the one on (2, 2).
    const Case cases[] = {
        {"", "bad JSON"},
        {"{\"elementType\": 0,", "bad JSON"},
        {"[1, 2]", "the file is not a JSON object"},
        {Replaced(EXAMPLE, "\"elementType\": 0, ", ""), "missing \"elementType\""},
        {Replaced(EXAMPLE, "\"elementType\": 0", "\"elementType\": \"0\""),
         "\"elementType\" is not an integer"},
        {Replaced(EXAMPLE, "\"elementType\": 0", "\"elementType\": 6"), "elementType 6 is not an element"},
        {Replaced(EXAMPLE, "\"difficulty\": 0", "\"difficulty\": 3"), "difficulty 3 is not a difficulty"},
        {Replaced(EXAMPLE, "\"levelIndex\": 0", "\"levelIndex\": 20"), "levelIndex 20 is outside 0 to 19"},
        {Replaced(Replaced(EXAMPLE, "\"elementType\": 0", "\"elementType\": 4"), "\"levelIndex\": 0",
                  "\"levelIndex\": 1"),
         "levelIndex 1 is outside 0 to 0"},
        {Replaced(EXAMPLE, "\"difficulty\"", "\"dificulty\""), "unknown field \"dificulty\""},
        {Replaced(EXAMPLE, "\"levelIndex\": 0", "\"levelIndex\": 0, \"levelIndex\": 1"),
         "field \"levelIndex\" appears twice"},
        {Replaced(EXAMPLE, "{\"rows\": [", "{\"rows\": 3, \"x\": ["), "areaValue: unknown field \"x\""},
        {Replaced(EXAMPLE, "\"areaValue\": {\"rows\"", "\"areaValue\": {\"rowz\""), "unknown field \"rowz\""},
        {rows9, "areaValue has 9 rows, expected 10"},
        {Replaced(EXAMPLE, "[441, 0, 0, 0, 0, 100, 0, 0, 0, 0]", "[441, 0, 0]"), "rows[4] has 3 entries"},
        {Replaced(EXAMPLE, "[441, 0, 0, 0, 0, 100,", "[441, 0, 0, 0, 0, 100.0,"),
         "cell (5, 5) is not an integer"},
        {Replaced(EXAMPLE, "[441, 0, 0, 0, 0, 100,", "[441, 0, 0, 0, 0, \"100\","),
         "cell (5, 5) is not an integer"},
        {Replaced(EXAMPLE, "[441, 0, 0, 0, 0, 100,", "[441, 0, 0, 0, 0, 4294967396,"),
         "cell (5, 5) holds 4294967396, outside the 32-bit integers"},
        {Replaced(EXAMPLE, "{\"row\": [441", "{\"roe\": [441"), "rows[4]: unknown field \"roe\""},
        {WithCells({{{0, 5}, 409}}), "marble 409 at (0, 5) has queue digit 9, not 1 to 8"},
        {WithCells({{{0, 5}, 410}}), "marble 410 at (0, 5) has queue digit 0, not 1 to 8"},
        {WithCells({{{0, 5}, 481}}), "marble 481 at (0, 5) has colour 48, not 41 to 47"},
        {WithCells({{{0, 5}, 401}}), "marble 401 at (0, 5) has colour 40, not 41 to 47"},
        {WithCells({{{9, 2}, 441}}), "queue digit 1 used twice, at (0, 5) and (9, 2)"},
        {WithCells({{{9, 2}, 443}}), "queue digit 2 missing (marble 443 at (9, 2) has digit 3)"},
        {WithCells({{{0, 1}, 442},
                    {{0, 2}, 443},
                    {{0, 3}, 444},
                    {{0, 4}, 445},
                    {{0, 6}, 446},
                    {{0, 7}, 447},
                    {{0, 8}, 448},
                    {{9, 1}, 448}}),
         "more than 8 marbles: the ninth is 448 at (9, 1)"},
        {WithCells({{{4, 4}, 21}}), "a single worm hole at (4, 4), a level needs 0 or 2"},
        {WithCells({{{4, 4}, 21}, {{6, 6}, 21}, {{2, 2}, 21}}),
         "3 worm holes (the third at (2, 2)), a level needs 0 or 2"},
    };
    for (const Case& c : cases) {
        // The second argument is only the name put into messages; the text itself is passed in, so
        // no such file has to exist.
        const LevelLoadResult result = ParseLevelJson(c.text, "Earth/0.json");
        EXPECT_FALSE(result) << c.fragment;
        // rfind with start position 0 can match only at the beginning, so this tests that the
        // message starts with the file name.
        EXPECT_EQ(result.error.rfind("Earth/0.json: ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.fragment), std::string::npos)
            << "expected \"" << c.fragment << "\" in \"" << result.error << "\"";
    }
}

// Everything the cell table defines loads, and builds what the table says: unknown codes nothing,
// mirrors of any orientation, pieces on the ring, no marbles at all, a longer layout cut to the board.
TEST(LevelData, TheCellTableIsReadAsItStands) {
    // A level text that must load, and the code and position expected on one cell of the board
    // built from it.
    struct Case {
        std::string text;
        BoardIndex cell;
        int value;  // of the plain board built from the level
        int pos;
    };
    // Adds an eleventh row holding nest 7 below the row with nest 4. Cell (5, 0) must still be 4:
    // the surplus row is dropped and does not shift the others.
    const std::string rows11 = Replaced(EXAMPLE, "    {\"row\": [0, 0, 0, 0, 0, 4, 0, 0, 0, 0]}\n",
                                        "    {\"row\": [0, 0, 0, 0, 0, 4, 0, 0, 0, 0]},\n"
                                        "    {\"row\": [0, 0, 0, 0, 0, 7, 0, 0, 0, 0]}\n");
    // A stored mirror splits into code and position: 102 is code 10 with position 2, and 149 is
    // code 14 with position 9. Marbles leave their cell at 0. The values 442 and 473 continue the
    // queue after the example's 441, as digits 2 and 3, because a gap would refuse the level. The
    // sum -2147483647 - 1 is the smallest 32-bit integer, written so that each literal fits an
    // int.
    const Case cases[] = {
        {WithCells({{{3, 4}, 8}}), {3, 4}, 0, 0},
        {WithCells({{{3, 4}, 19}}), {3, 4}, 0, 0},
        {WithCells({{{3, 4}, 22}}), {3, 4}, 0, 0},
        {WithCells({{{3, 4}, 99}}), {3, 4}, 0, 0},
        {WithCells({{{3, 4}, 150}}), {3, 4}, 0, 0},
        {WithCells({{{3, 4}, 399}}), {3, 4}, 0, 0},
        {WithCells({{{3, 4}, -1}}), {3, 4}, 0, 0},
        {WithCells({{{3, 4}, -2147483647 - 1}}), {3, 4}, 0, 0},
        {WithCells({{{5, 5}, 102}}), {5, 5}, 10, 2},
        {WithCells({{{5, 5}, 149}}), {5, 5}, 14, 9},
        {WithCells({{{9, 5}, 110}}), {9, 5}, 11, 0},
        {WithCells({{{0, 3}, 21}, {{9, 9}, 21}}), {9, 9}, 21, 0},
        {WithCells({{{4, 4}, 20}, {{3, 3}, 2}}), {3, 3}, 2, 0},
        {WithCells({{{3, 4}, 442}, {{9, 9}, 473}}), {3, 4}, 0, 0},  // marbles anywhere, no nest for them
        {WithCells({{{0, 5}, 0}}), {0, 5}, 0, 0},
        {WithCells({{{5, 0}, 0}}), {5, 0}, 0, 0},
        {Replaced(EXAMPLE, "[441, 0, 0, 0, 0, 100, 0, 0, 0, 0]", "[441, 0, 0, 0, 0, 100, 0, 0, 0, 0, 5]"),
         {5, 5},
         10,
         0},
        {rows11, {5, 0}, 4, 0},
    };
    for (const Case& c : cases) {
        const LevelLoadResult result = ParseLevelJson(c.text, "x");
        // Has to be an ASSERT: the next line dereferences the level, which is there only on
        // success.
        ASSERT_TRUE(result) << result.error << "\n" << c.text;
        const PlainBoard board(*result.level);
        EXPECT_EQ(board.GetAreaValue(c.cell.x, c.cell.y), c.value) << c.text;
        EXPECT_EQ(board.GetAreaPos(c.cell.x, c.cell.y), c.pos) << c.text;
    }
    // The same text is among the cases above, where a failed load would already have ended the
    // test, so the level can be dereferenced directly.
    EXPECT_TRUE(CreateOriginalSolution(*ParseLevelJson(WithCells({{{0, 5}, 0}}), "x").level).empty())
        << "a grid with no marble is a level with no marbles";
}

TEST(LevelData, WarningsNameWhatIsLegalButUnusual) {
    // The cells are listed out of grid order on purpose, so the expected order below cannot come
    // from the order of this list.
    const LevelLoadResult odd = ParseLevelJson(WithCells({{{3, 4}, 57},
                                                          {{9, 5}, 110},
                                                          {{5, 5}, 103},
                                                          {{0, 3}, 21},
                                                          {{4, 4}, 21},
                                                          {{2, 2}, 20},
                                                          {{6, 6}, 3}}),
                                               "x");
    ASSERT_TRUE(odd) << odd.error;
    // The whole list is compared, so both order and number count. Warnings follow the grid from
    // the top row down and left to right: (6, 6), then (5, 5) and (9, 5), then (3, 4), (0, 3) and
    // (2, 2). The second worm hole, on (4, 4), is an inner cell and gets no warning.
    EXPECT_EQ(LevelWarnings(*odd.level), (std::vector<std::string>{
                                             "nest 3 at (6, 6) is inside: a marble stops on it",
                                             "mirror 103 at (5, 5) has orientation 3 (drawn and played as 1)",
                                             "mirror 110 at (9, 5) is on the ring",
                                             "code 57 at (3, 4) builds nothing",
                                             "worm hole at (0, 3) is on the ring",
                                             "wall 20 at (2, 2) is inside: a marble stops on it",
                                         }));
    EXPECT_TRUE(LevelWarnings(ExampleLevel()).empty());
}

TEST(LevelData, ResourcePathsFollowTheElementTable) {
    EXPECT_EQ(LevelResourcePath(ElementTypes::EARTH, 3), "Levels/Earth/3");
    EXPECT_EQ(LevelResourcePath(ElementTypes::EARTH, 19), "Levels/Earth/19");
    EXPECT_EQ(LevelResourcePath(ElementTypes::WATER, 0), "Levels/Water/0");
    EXPECT_EQ(LevelResourcePath(ElementTypes::AIR, 7), "Levels/Air/7");
    EXPECT_EQ(LevelResourcePath(ElementTypes::FIRE, 12), "Levels/Fire/12");
    // An index of -1 gives level 0 for STONE and FUN instead of a path ending in -1.
    EXPECT_EQ(LevelResourcePath(ElementTypes::STONE, -1), "Levels/Stone/0");
    EXPECT_EQ(LevelResourcePath(ElementTypes::FUN, -1), "Levels/Fun/0");
    // A value outside the element table yields an empty path, so callers must be ready for one.
    EXPECT_EQ(LevelResourcePath(static_cast<ElementTypes>(9), 0), "");
    EXPECT_EQ(LevelFilePath("assets", "Levels/Earth/3"), fs::path("assets/Levels/Earth/3.json"));
}

TEST(LevelData, LoadsPackagedLevelsByResourcePath) {
    // Reads the real assets in the source tree, so the build has to define MARBLE_SOURCE_DIR for
    // this test.
    const fs::path assets = fs::path(MARBLE_SOURCE_DIR) / "assets";
    for (const char* resource : {"Levels/Earth/0", "Levels/Stone/0"}) {
        const LevelLoadResult result = LoadLevelResource(assets, resource);
        EXPECT_TRUE(result) << result.error;
    }
    const LevelLoadResult missing = LoadLevelResource(assets, "Levels/Earth/99");
    EXPECT_FALSE(missing);
    // Searches inside the message instead of comparing its start, because the location of the
    // assets comes before this part.
    EXPECT_NE(missing.error.find("Earth/99.json: no such level file"), std::string::npos) << missing.error;
}

TEST(LevelData, RefusesALevelFiledUnderAnotherPath) {
    TempDir dir;
    // The same text, with elementType 0 and levelIndex 0, is written to three places, and only
    // Levels/Earth/0 agrees with both fields.
    dir.Write("Levels/Water/2.json", EXAMPLE);
    dir.Write("Levels/Earth/2.json", EXAMPLE);
    dir.Write("Levels/Earth/0.json", EXAMPLE);
    const LevelLoadResult water = LoadLevelResource(dir.path, "Levels/Water/2");
    // Here element and index both disagree with the path; the message has to name the element.
    EXPECT_NE(water.error.find("Water/2.json: elementType 0 but the file is under Levels/Water/"),
              std::string::npos)
        << water.error;
    // The directory now fits the element, so only the index is left to disagree: 0 in the file
    // against 2 in its name.
    const LevelLoadResult earth = LoadLevelResource(dir.path, "Levels/Earth/2");
    EXPECT_NE(earth.error.find("levelIndex 0 but the file is Levels/Earth/2"), std::string::npos)
        << earth.error;
    EXPECT_TRUE(LoadLevelResource(dir.path, "Levels/Earth/0"));
}

TEST(LevelData, OriginalSolutionIsKeyedByLaunchPosition) {
    LevelData level;
    EXPECT_TRUE(CreateOriginalSolution(level).empty()) << "no value of 400 or more, no entries";

    // 412 is colour 41 with queue digit 2. Keys count from 0, so it is stored under 1, and row 0
    // becomes y = 9. In the same way 441 goes under key 0 at (0, 5). The mirror 101 is below 400
    // and adds no entry, which leaves two.
    level.areaValue.rows[0].row[3] = 412;
    level.areaValue.rows[4].row[0] = 441;
    level.areaValue.rows[7].row[9] = 101;
    const SolutionMap solution = CreateOriginalSolution(level);
    ASSERT_EQ(solution.size(), 2u);
    EXPECT_EQ(solution.at(1), (Solution{41, {3, 9}})) << "red, launched second, top row, fourth cell";
    EXPECT_EQ(solution.at(0), (Solution{44, {0, 5}}));
    // Colours come in launch order, not grid order: 44 has digit 1 and leads, although 41 stands
    // on a higher row.
    EXPECT_EQ(LevelMarbleColours(level), (std::vector<int>{44, 41}));

    // A repeated queue digit: the map keeps the first entry in grid order.
    level.areaValue.rows[9].row[4] = 452;
    // 452 and 432 both carry digit 2 like the 412 in the top row, which is met first and keeps key
    // 1. The level is filled by hand here because ParseLevelJson refuses a repeated digit.
    level.areaValue.rows[8].row[0] = 432;
    EXPECT_EQ(CreateOriginalSolution(level).at(1), (Solution{41, {3, 9}}));
}
