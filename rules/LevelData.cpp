/*
 * Turns the text of a level file into a LevelData that has passed the play checks, or into an
 * error text and no level. LoadLevelResource calls LoadLevelFile, which hands the text to
 * ParseLevelJson; that checks the JSON shape with ReadLevel, then the contents with ValidateLevel,
 * and last the level is compared with the path it came from. Inside the parser a fault travels as
 * an exception, but callers get it as a LevelLoadResult. The remaining functions work on a
 * finished grid: they list oddities, extract the solution or write the level out again, and they
 * do not repeat the checks.
 */
#include "rules/LevelData.h"

#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "rules/MirrorKinds.h"
#include "rules/RunRules.h"

namespace {

using nlohmann::json;
using namespace ItemConstants;
// WIDTH counts the rows and HEIGHT the entries of a row in every grid loop below, as the arrays of
// the level record are sized. The board is 10 by 10, so both bounds fit.
constexpr int WIDTH = AreaConstants::WIDTH;
constexpr int HEIGHT = AreaConstants::HEIGHT;

std::string CellText(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Thrown inside the parser only, to unwind to the single catch in ParseLevelJson.
struct ShapeFault {
    std::string text;
};

// The where text is put in front of the fault as it is, so it must bring its own separator, such
// as "areaValue: ", or be empty for a top-level field. A number written as 3.0 is a float to the
// JSON library and is refused.
int ReadInt(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) throw ShapeFault{where + "missing \"" + key + "\""};
    if (!it->is_number_integer()) throw ShapeFault{where + "\"" + key + "\" is not an integer"};
    // An unsigned value too big for long long turns negative here: 18446744073709551615 becomes -1
    // and would pass the first two comparisons. The unsigned test catches it by looking at the
    // value before conversion.
    const auto value = it->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ||
        (it->is_number_unsigned() && it->get<unsigned long long>() > std::numeric_limits<int>::max())) {
        throw ShapeFault{where + "\"" + key + "\" is out of range"};
    }
    return static_cast<int>(value);
}

// Called before the fields are read, so a misspelt "levelindex" is reported under that spelling
// and not as a missing "levelIndex".
void RefuseUnknownKeys(const json& object, std::initializer_list<const char*> known,
                       const std::string& where) {
    for (const auto& item : object.items()) {
        bool found = false;
        for (const char* k : known)
            found = found || item.key() == k;
        if (!found) throw ShapeFault{where + "unknown field \"" + item.key() + "\""};
    }
}

LevelData ReadLevel(const json& root) {
    if (!root.is_object()) throw ShapeFault{"the file is not a JSON object"};
    RefuseUnknownKeys(root, {"elementType", "difficulty", "levelIndex", "areaValue"}, "");
    LevelData level;
    const int element = ReadInt(root, "elementType", "");
    // The range has to be tested before the cast, since a cast to an enum accepts numbers that
    // name no element.
    if (element < 0 || element >= ELEMENT_TYPES_COUNT) {
        throw ShapeFault{"elementType " + std::to_string(element) + " is not an element (0 to 5)"};
    }
    level.elementType = static_cast<ElementTypes>(element);
    const int difficulty = ReadInt(root, "difficulty", "");
    if (difficulty < 0 || difficulty > 2) {
        throw ShapeFault{"difficulty " + std::to_string(difficulty) + " is not a difficulty (0 to 2)"};
    }
    level.difficulty = static_cast<Difficulty>(difficulty);
    level.levelIndex = ReadInt(root, "levelIndex", "");
    // An element that IsMainElement rejects has one level, so its only valid index is 0. The
    // element must therefore be read before the index.
    const int maxIndex = IsMainElement(level.elementType) ? GameConstants::LEVELS_IN_MAIN_ELEMENT - 1 : 0;
    if (level.levelIndex < 0 || level.levelIndex > maxIndex) {
        throw ShapeFault{"levelIndex " + std::to_string(level.levelIndex) + " is outside 0 to " +
                         std::to_string(maxIndex)};
    }

    const auto area = root.find("areaValue");
    if (area == root.end()) throw ShapeFault{"missing \"areaValue\""};
    if (!area->is_object()) throw ShapeFault{"\"areaValue\" is not an object"};
    RefuseUnknownKeys(*area, {"rows"}, "areaValue: ");
    const auto rows = area->find("rows");
    if (rows == area->end()) throw ShapeFault{"areaValue: missing \"rows\""};
    if (!rows->is_array()) throw ShapeFault{"areaValue: \"rows\" is not an array"};
    // A longer layout is read as far as the board goes, as the game's loaders read it.
    if (rows->size() < static_cast<size_t>(WIDTH)) {
        throw ShapeFault{"areaValue has " + std::to_string(rows->size()) + " rows, expected " +
                         std::to_string(WIDTH)};
    }
    // The const operator[] of the JSON library does not check its index, so the size tests on rows
    // and row are what make the element accesses in these loops valid.
    for (int r = 0; r < WIDTH; ++r) {
        const json& rowObject = (*rows)[r];
        const std::string where = "rows[" + std::to_string(r) + "]: ";
        if (!rowObject.is_object()) throw ShapeFault{where + "is not an object"};
        RefuseUnknownKeys(rowObject, {"row"}, where);
        const auto row = rowObject.find("row");
        if (row == rowObject.end()) throw ShapeFault{where + "missing \"row\""};
        if (!row->is_array()) throw ShapeFault{where + "\"row\" is not an array"};
        if (row->size() < static_cast<size_t>(HEIGHT)) {
            throw ShapeFault{"rows[" + std::to_string(r) + "] has " + std::to_string(row->size()) +
                             " entries, expected " + std::to_string(HEIGHT)};
        }
        for (int c = 0; c < HEIGHT; ++c) {
            const json& cell = (*row)[c];
            // Faults name the board cell, not the array position: r = 2, c = 3 is reported as (3,
            // 7), because row 0 of the file is the top of the board.
            if (!cell.is_number_integer()) {
                throw ShapeFault{"cell " + CellText(c, WIDTH - 1 - r) + " is not an integer"};
            }
            // The record holds ints; a wider value would wrap into some other code.
            const bool wide = cell.is_number_unsigned()
                                  ? cell.get<unsigned long long>() > std::numeric_limits<int>::max()
                                  : (cell.get<long long>() < std::numeric_limits<int>::min() ||
                                     cell.get<long long>() > std::numeric_limits<int>::max());
            if (wide) {
                throw ShapeFault{"cell " + CellText(c, WIDTH - 1 - r) + " holds " + cell.dump() +
                                 ", outside the 32-bit integers"};
            }
            level.areaValue.rows[r].row[c] = cell.get<int>();
        }
    }
    return level;
}

// Builds the failed results, so an error comes with no level and with the file name in front.
// Don't pass it a text that has already been through here, or the name appears twice.
LevelLoadResult Refuse(std::string_view fileName, const std::string& fault) {
    return {std::nullopt, std::string(fileName) + ": " + fault};
}

}  // namespace

std::string LevelResourcePath(ElementTypes elementType, int levelIndex) {
    switch (elementType) {
        case ElementTypes::EARTH:
        case ElementTypes::WATER:
        case ElementTypes::AIR:
        case ElementTypes::FIRE:
            return std::string("Levels/") + ElementName(elementType) + "/" + std::to_string(levelIndex);
        case ElementTypes::STONE:
            return "Levels/Stone/0";
        case ElementTypes::FUN:
            return "Levels/Fun/0";
    }
    return {};
}

std::filesystem::path LevelFilePath(const std::filesystem::path& assetRoot, std::string_view resourcePath) {
    return assetRoot / (std::string(resourcePath) + ".json");
}

// Faults are looked for in a fixed order: JSON syntax, repeated keys, shape, then the level rules.
// The first one found is the one reported.
LevelLoadResult ParseLevelJson(std::string_view text, std::string_view fileName) {
    // nlohmann keeps the last of two equal keys without a word; a level file with one is refused.
    std::vector<std::set<std::string>> openObjects;
    std::string duplicateKey;
    const json::parser_callback_t watchKeys = [&](int, json::parse_event_t event, json& parsed) {
        // Keys are collected per open object, with the innermost at the back. That way "row" may
        // occur once in each of the ten row objects, while two "row" keys inside one object count
        // as a repeat.
        if (event == json::parse_event_t::object_start) {
            openObjects.emplace_back();
        } else if (event == json::parse_event_t::object_end) {
            if (!openObjects.empty()) openObjects.pop_back();
        } else if (event == json::parse_event_t::key && !openObjects.empty()) {
            const auto key = parsed.get<std::string>();
            // Just the first repeated key is kept. Parsing goes on to the end, so a syntax error
            // later in the text takes precedence over it.
            if (!openObjects.back().insert(key).second && duplicateKey.empty()) duplicateKey = key;
        }
        // Returning false would make the library drop the value from the result; the callback only
        // watches.
        return true;
    };
    json root;
    try {
        root = json::parse(text, watchKeys);
    } catch (const json::exception& e) {
        std::string what = e.what();
        if (const auto end = what.find("] "); what.rfind("[json.", 0) == 0 && end != std::string::npos) {
            what.erase(0, end + 2);
        }
        return Refuse(fileName, "bad JSON: " + what);
    }
    if (!duplicateKey.empty()) return Refuse(fileName, "field \"" + duplicateKey + "\" appears twice");
    LevelData level;
    try {
        level = ReadLevel(root);
    } catch (const ShapeFault& fault) {
        return Refuse(fileName, fault.text);
    } catch (const json::exception& e) {
        return Refuse(fileName, std::string("bad level shape: ") + e.what());
    }
    if (std::string fault = ValidateLevel(level); !fault.empty()) return Refuse(fileName, fault);
    return {level, {}};
}

LevelLoadResult LoadLevelFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so a missing
    // path and a directory both end in this refusal.
    if (!std::filesystem::is_regular_file(file, ec)) return Refuse(name, "no such level file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Refuse(name, "cannot be read");
    std::ostringstream text;
    // An empty file inserts nothing and leaves an empty string, which the parser then refuses as
    // bad JSON.
    text << in.rdbuf();
    if (in.bad()) return Refuse(name, "cannot be read");
    return ParseLevelJson(text.str(), name);
}

LevelLoadResult LoadLevelResource(const std::filesystem::path& assetRoot, std::string_view resourcePath) {
    LevelLoadResult result = LoadLevelFile(LevelFilePath(assetRoot, resourcePath));
    // This error already starts with the file name, so it is handed on unchanged.
    if (!result) return result;
    if (std::string fault = CheckLevelMatchesResource(*result.level, resourcePath); !fault.empty()) {
        return Refuse(LevelFilePath(assetRoot, resourcePath).string(), fault);
    }
    return result;
}

// Splits a stored value into its decimal parts: 437 is a marble of colour 43 with queue digit 7,
// and 123 is a mirror of kind 12 with orientation 3. The marble test has no upper limit, so 999
// also comes back as a marble, with code 99 and digit 9; ValidateLevel is what refuses it.
StoredCell ReadStoredCell(int v) {
    if (v >= MARBLE_ROOT) return {CellPiece::MARBLE, v / 10, 0, v % 10};
    if (v >= MIRROR_ROOT && v < MIRROR_STORED_END) return {CellPiece::MIRROR, v / 10, v % 10, 0};
    if (v >= NEST_RED && v <= NEST_PINK) return {CellPiece::NEST, v, 0, 0};
    if (v == WALL) return {CellPiece::WALL, WALL, 0, 0};
    if (v == WORMHOLE) return {CellPiece::WORM_HOLE, WORMHOLE, 0, 0};
    return {};
}

std::string ValidateLevel(const LevelData& level) {
    struct MarbleCell {
        int value;
        int x;
        int y;
    };
    std::vector<MarbleCell> marbles;
    std::vector<std::pair<int, int>> wormHoles;

    // Grid order (top row first, left to right), the order construction reads the cells in.
    for (int r = 0; r < WIDTH; ++r) {
        for (int c = 0; c < HEIGHT; ++c) {
            const int v = level.areaValue.rows[r].row[c];
            const int x = c;
            const int y = WIDTH - 1 - r;
            const StoredCell cell = ReadStoredCell(v);
            if (cell.piece == CellPiece::MARBLE) {
                // The digit is tested before the colour, so 489 is reported for its digit 9 and
                // not for colour 48.
                if (cell.queueDigit < 1 || cell.queueDigit > AreaConstants::MARBLE_AREA_LENGHT) {
                    return "marble " + std::to_string(v) + " at " + CellText(x, y) + " has queue digit " +
                           std::to_string(cell.queueDigit) + ", not 1 to 8";
                }
                if (cell.code < MARBLE_RED || cell.code > MARBLE_PINK) {
                    return "marble " + std::to_string(v) + " at " + CellText(x, y) + " has colour " +
                           std::to_string(cell.code) + ", not 41 to 47";
                }
                marbles.push_back({v, x, y});
                // Tested after the push, so the message can name the ninth marble. Nine marbles
                // would also have to repeat one of eight digits, but stopping here reports the
                // count as the fault.
                if (marbles.size() > static_cast<size_t>(AreaConstants::MARBLE_AREA_LENGHT)) {
                    return "more than " + std::to_string(AreaConstants::MARBLE_AREA_LENGHT) +
                           " marbles: the ninth is " + std::to_string(v) + " at " + CellText(x, y);
                }
            } else if (cell.piece == CellPiece::WORM_HOLE) {
                wormHoles.emplace_back(x, y);
            }
        }
    }

    // The map points into marbles, which must not grow from here on. Its ascending key order is
    // what the gap search below relies on.
    std::map<int, const MarbleCell*> byDigit;
    for (const MarbleCell& m : marbles) {
        // A failed emplace leaves the earlier entry in place, so the message gives both cells, the
        // first in grid order leading.
        const auto [it, inserted] = byDigit.emplace(m.value % 10, &m);
        if (!inserted) {
            return "queue digit " + std::to_string(m.value % 10) + " used twice, at " +
                   CellText(it->second->x, it->second->y) + " and " + CellText(m.x, m.y);
        }
    }
    int expected = 1;
    // Digits are unique by now, so a walk in ascending order finds the first gap: with 1, 2 and 4,
    // the marble with digit 4 meets expected = 3, and 3 is reported missing. With no marbles the
    // loop does nothing and raises no fault.
    for (const auto& [digit, m] : byDigit) {
        if (digit != expected) {
            return "queue digit " + std::to_string(expected) + " missing (marble " +
                   std::to_string(m->value) + " at " + CellText(m->x, m->y) + " has digit " +
                   std::to_string(digit) + ")";
        }
        ++expected;
    }
    if (wormHoles.size() == 1) {
        return "a single worm hole at " + CellText(wormHoles[0].first, wormHoles[0].second) +
               ", a level needs 0 or 2";
    }
    if (wormHoles.size() > 2) {
        return std::to_string(wormHoles.size()) + " worm holes (the third at " +
               CellText(wormHoles[2].first, wormHoles[2].second) + "), a level needs 0 or 2";
    }
    return {};
}

// Gathers all the oddities in grid order instead of stopping at the first, and one mirror can add
// two entries. Nothing here refuses a level.
std::vector<std::string> LevelWarnings(const LevelData& level) {
    std::vector<std::string> warnings;
    for (int r = 0; r < WIDTH; ++r) {
        for (int c = 0; c < HEIGHT; ++c) {
            const int v = level.areaValue.rows[r].row[c];
            const int x = c;
            const int y = WIDTH - 1 - r;
            const std::string at = " at " + CellText(x, y);
            const StoredCell cell = ReadStoredCell(v);
            const bool ring = RunRules::IsOnRing({x, y});
            switch (cell.piece) {
                case CellPiece::NOTHING:
                    // ReadStoredCell gives NOTHING both for an empty cell and for an unused code
                    // such as 50, so the raw value is needed to tell them apart.
                    if (v != EMPTY) warnings.push_back("code " + std::to_string(v) + at + " builds nothing");
                    break;
                case CellPiece::MIRROR:
                    if (ring) warnings.push_back("mirror " + std::to_string(v) + at + " is on the ring");
                    if (cell.pos > 1) {
                        warnings.push_back("mirror " + std::to_string(v) + at + " has orientation " +
                                           std::to_string(cell.pos) + " (drawn and played as 1)");
                    }
                    break;
                case CellPiece::WORM_HOLE:
                    if (ring) warnings.push_back("worm hole" + at + " is on the ring");
                    break;
                case CellPiece::NEST:
                case CellPiece::WALL:
                    if (!ring) {
                        warnings.push_back((cell.piece == CellPiece::NEST ? "nest " : "wall ") +
                                           std::to_string(v) + at + " is inside: a marble stops on it");
                    }
                    break;
                case CellPiece::MARBLE:
                    break;
            }
        }
    }
    return warnings;
}

std::string CheckLevelMatchesResource(const LevelData& level, std::string_view resourcePath) {
    for (int e = 0; e < ELEMENT_TYPES_COUNT; ++e) {
        const auto element = static_cast<ElementTypes>(e);
        const std::string prefix = std::string("Levels/") + ElementName(element) + "/";
        // substr cuts at the end of the text, so a path shorter than the prefix just fails to
        // match.
        if (resourcePath.substr(0, prefix.size()) != prefix) continue;
        if (level.elementType != element) {
            return "elementType " + std::to_string(static_cast<int>(level.elementType)) +
                   " but the file is under " + prefix;
        }
        // The index is compared as text, so a file called "03" does not match levelIndex 3.
        const std::string number(resourcePath.substr(prefix.size()));
        if (number != std::to_string(level.levelIndex)) {
            return "levelIndex " + std::to_string(level.levelIndex) + " but the file is " +
                   std::string(resourcePath);
        }
        return {};
    }
    // A path under none of the element folders has nothing to be compared with and counts as
    // agreeing.
    return {};
}

// Expects a level that ValidateLevel accepts, since digits are not checked here: 430 would give
// key -1.
SolutionMap CreateOriginalSolution(const LevelData& level) {
    SolutionMap solution;
    for (int r = 0; r < WIDTH; ++r) {
        for (int c = 0; c < HEIGHT; ++c) {
            const int v = level.areaValue.rows[r].row[c];
            if (v < MARBLE_ROOT) continue;
            Solution entry;
            entry.marbleIndex = v / 10;
            entry.AreaIndex = {static_cast<float>(c), static_cast<float>(WIDTH - 1 - r)};
            // For 437 the key is 6 and the colour 43: launch positions count from 1 in the file
            // and from 0 in the map.
            solution.emplace(v % 10 - 1, entry);
        }
    }
    return solution;
}

// The order of the result is the order in which SolutionMap iterates over its keys.
std::vector<int> LevelMarbleColours(const LevelData& level) {
    std::vector<int> colours;
    for (const auto& [key, entry] : CreateOriginalSolution(level))
        colours.push_back(entry.marbleIndex);
    return colours;
}

// Writes just the fields ReadLevel accepts, with the enums as numbers, so a valid level can be
// read back through ParseLevelJson. A field added here must also be added to the known keys there,
// or the file is refused.
std::string LevelToJson(const LevelData& level) {
    std::ostringstream out;
    out << "{\n  \"elementType\": " << static_cast<int>(level.elementType)
        << ", \"difficulty\": " << static_cast<int>(level.difficulty)
        << ", \"levelIndex\": " << level.levelIndex << ",\n  \"areaValue\": {\"rows\": [\n";
    for (int r = 0; r < WIDTH; ++r) {
        out << "    {\"row\": [";
        for (int c = 0; c < HEIGHT; ++c)
            out << (c ? ", " : "") << level.areaValue.rows[r].row[c];
        // The last row gets no comma, because JSON does not allow one before the closing bracket.
        out << "]}" << (r + 1 < WIDTH ? "," : "") << "\n";
    }
    out << "  ]}\n}\n";
    return out.str();
}
