#include "rules/PuzzleRecipe.h"

#include <cstdio>

#include "rules/LevelDesign.h"

namespace PuzzleRecipe {

namespace {

// What the world's packaged levels before the recipe's index 10 or 16 brought beyond the base, as
// check --design reads it from them (a test holds the two together): Fire's transparent mirror comes
// with its level 10.
MechanicMask IntroducedBefore(ElementTypes world, int levelIndex) {
    using namespace ItemConstants;
    const auto bit = [](int code) { return static_cast<MechanicMask>(1u << MechanicOfCode(code)); };
    const MechanicMask water = bit(MIRROR_ROTATE) | bit(MIRROR_TERMINATE);
    switch (world) {
        case ElementTypes::WATER:
            return water;
        case ElementTypes::AIR:
            return water | bit(MIRROR_MOVE) | bit(MIRROR_TRANSPARENT);
        case ElementTypes::FIRE:
            return water | bit(MIRROR_MOVE) | bit(WORMHOLE) | (levelIndex > 10 ? bit(MIRROR_TRANSPARENT) : 0);
        default:
            return 0;
    }
}

}  // namespace

GeneratorConstraints Constraints(ElementTypes world, Difficulty difficulty) {
    using namespace ItemConstants;
    GeneratorConstraints want;
    want.world = world;
    // Judged by the authoring rules as a level of its world at this place: every mechanic of the world
    // is known there, and the rules of that part of the world apply.
    want.levelIndex = LevelIndexOf(difficulty);
    switch (world) {
        case ElementTypes::WATER:
            want.kinds = {{MIRROR_STATIC, 2}, {MIRROR_ROTATE, 2}, {MIRROR_TERMINATE, 1}};
            break;
        case ElementTypes::AIR:
            want.kinds = {{MIRROR_ROTATE, 2}, {MIRROR_MOVE, 1}, {MIRROR_TRANSPARENT, 1}};
            break;
        case ElementTypes::FIRE:
            want.kinds = {{MIRROR_STATIC, 1}, {MIRROR_ROTATE, 1}, {MIRROR_MOVE, 1}, {MIRROR_TRANSPARENT, 1}};
            want.wormHoles = true;
            want.maxWalls = 1;
            break;
        default:
            want.kinds = {{MIRROR_STATIC, 1}};
            break;
    }
    // Earth has nothing that changes under a marble, so its marbles cannot need each other.
    const bool interacts = world != ElementTypes::EARTH;
    switch (difficulty) {
        case Difficulty::EASY:
            want.marbles = 3;
            want.minMirrors = 4;
            want.maxMirrors = 7;
            // A trap is worth a plan bit and one more: an easy puzzle is the gentlest with one.
            want.maxDesign = 5;
            want.minTraps = 1;  // a breather: its trap is the point
            want.maxAssignments = 2;
            want.noBypass = true;
            break;
        case Difficulty::NORMAL:
            want.marbles = 4;
            want.minMirrors = 6;
            want.maxMirrors = 10;
            want.maxAssignments = 1;
            want.minTraps = 1;
            want.minInteraction = interacts ? 1 : 0;
            want.noBypass = interacts;
            want.minDesign = 3;
            want.maxDesign = 7 - 1e-9;
            break;
        case Difficulty::HARD:
            want.marbles = 5;
            want.minMirrors = 8;
            want.maxMirrors = 12;
            want.maxAssignments = 1;
            want.minTraps = 1;
            want.minInteraction = interacts ? 2 : 0;
            want.noBypass = interacts;
            want.minDesign = 7;
            break;
    }
    want.colours = want.marbles;
    // Every candidate meets the rules of the packaged levels, checked by their own code.
    want.designRules = true;
    want.introducedBefore = IntroducedBefore(world, want.levelIndex);
    return want;
}

std::optional<LevelData> Make(ElementTypes world, Difficulty difficulty, uint32_t seed, int maxTries) {
    if (!HasPuzzles(world)) return std::nullopt;
    LevelGenerator generator(Constraints(world, difficulty), seed);
    for (int t = 0; t < maxTries; ++t)
        if (std::optional<Candidate> c = generator.Try()) return c->level;
    return std::nullopt;
}

bool HasPuzzles(ElementTypes world) {
    return world == ElementTypes::WATER || world == ElementTypes::AIR || world == ElementTypes::FIRE;
}

// Howard Hinnant's days_from_civil and civil_from_days: integer only, proleptic Gregorian.
int64_t DayNumber(const Date& date) {
    const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date FromDayNumber(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

std::optional<Date> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {0, 0, 0};
    const size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (size_t i = 0; i < lengths[p]; ++i) {
            const char c = text[starts[p] + i];
            if (c < '0' || c > '9') return std::nullopt;
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    const Date date{parts[0], parts[1], parts[2]};
    if (date.year < 2000 || date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
    if (!(FromDayNumber(DayNumber(date)) == date)) return std::nullopt;  // 31 April, 29 February 2023
    return date;
}

std::string FormatDate(const Date& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

Daily DailyOf(const Date& date) {
    // 1970-01-01 was a Thursday; Monday is 0.
    const int64_t days = DayNumber(date);
    const auto weekday = static_cast<int>(((days + 3) % 7 + 7) % 7);
    static constexpr struct {
        ElementTypes world;
        Difficulty difficulty;
    } WEEK[7] = {
        {ElementTypes::WATER, Difficulty::EASY},   {ElementTypes::AIR, Difficulty::EASY},
        {ElementTypes::WATER, Difficulty::NORMAL}, {ElementTypes::AIR, Difficulty::NORMAL},
        {ElementTypes::FIRE, Difficulty::NORMAL},  {ElementTypes::AIR, Difficulty::HARD},
        {ElementTypes::FIRE, Difficulty::HARD},
    };
    const auto& day = WEEK[weekday];
    return {day.world, day.difficulty,
            static_cast<uint32_t>(date.year * 10000 + date.month * 100 + date.day)};
}

}  // namespace PuzzleRecipe
