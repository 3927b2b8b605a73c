#include "rules/PuzzleCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/MirrorKinds.h"
#include "rules/PlainBoard.h"
#include "rules/PuzzleRecipe.h"
#include "rules/RunRules.h"
#include "rules/Solver.h"

namespace PuzzleCode {
namespace {

using namespace ItemConstants;
constexpr uint32_t BASE = 32;
constexpr int CELLS = AreaConstants::WIDTH * AreaConstants::HEIGHT;
constexpr int MAX_MARBLES = 8;
constexpr int COLOURS = 7;
constexpr int LEVEL_INDICES = GameConstants::LEVELS_IN_MAIN_ELEMENT;

// An unsigned integer of any size, little-endian 32-bit limbs: the payload is one mixed-radix number.
class BigNumber {
public:
    void MulAdd(uint32_t factor, uint32_t add) {
        uint64_t carry = add;
        for (uint32_t& limb : limbs_) {
            const uint64_t v = static_cast<uint64_t>(limb) * factor + carry;
            limb = static_cast<uint32_t>(v);
            carry = v >> 32;
        }
        if (carry) limbs_.push_back(static_cast<uint32_t>(carry));
    }
    uint32_t DivMod(uint32_t divisor) {
        uint64_t rest = 0;
        for (size_t i = limbs_.size(); i-- > 0;) {
            const uint64_t v = (rest << 32) | limbs_[i];
            limbs_[i] = static_cast<uint32_t>(v / divisor);
            rest = v % divisor;
        }
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
        return static_cast<uint32_t>(rest);
    }
    bool IsZero() const { return limbs_.empty(); }

private:
    std::vector<uint32_t> limbs_;
};

// Splits a radix above 32 bits into 16-bit parts and one top part, the same way both directions.
constexpr uint64_t LIMB_RADIX = 0xFFFFFFFFULL;

class FieldWriter {
public:
    void Put(uint64_t value, uint64_t radix) {
        while (radix > LIMB_RADIX) {
            fields_.emplace_back(static_cast<uint32_t>(value & 0xFFFF), 0x10000U);
            value >>= 16;
            radix = ((radix - 1) >> 16) + 1;
        }
        fields_.emplace_back(static_cast<uint32_t>(value), static_cast<uint32_t>(radix));
    }
    // The first field put is the first one read back.
    BigNumber Number() const {
        BigNumber n;
        for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
            n.MulAdd(it->second, it->first);
        return n;
    }

private:
    std::vector<std::pair<uint32_t, uint32_t>> fields_;  // value, radix
};

class FieldReader {
public:
    explicit FieldReader(BigNumber n) : n_(std::move(n)) {}
    // A value below radix when the number holds one; false once a value reads out of its range.
    bool Get(uint64_t radix, uint64_t* value) {
        const uint64_t full = radix;
        uint64_t v = 0;
        int shift = 0;
        while (radix > LIMB_RADIX) {
            v |= static_cast<uint64_t>(n_.DivMod(0x10000U)) << shift;
            shift += 16;
            radix = ((radix - 1) >> 16) + 1;
        }
        v |= static_cast<uint64_t>(n_.DivMod(static_cast<uint32_t>(radix))) << shift;
        *value = v;
        return v < full;
    }
    bool Done() const { return n_.IsZero(); }

private:
    BigNumber n_;
};

// Binomial coefficients up to 64: C(64, 32) still fits 64 bits.
constexpr int BINOMIAL_TOP = 64;
using BinomialTable = std::array<std::array<uint64_t, BINOMIAL_TOP + 1>, BINOMIAL_TOP + 1>;
constexpr BinomialTable MakeBinomials() {
    BinomialTable t{};
    for (int n = 0; n <= BINOMIAL_TOP; ++n) {
        t[n][0] = 1;
        for (int k = 1; k <= n; ++k)
            t[n][k] = t[n - 1][k - 1] + (k <= n - 1 ? t[n - 1][k] : 0);
    }
    return t;
}
constexpr BinomialTable BINOMIALS = MakeBinomials();

uint64_t Choose(int n, int k) {
    return k < 0 || k > n ? 0 : BINOMIALS[static_cast<size_t>(n)][static_cast<size_t>(k)];
}

// The rank of a set of places 0..n-1 among all sets of its size (the combinatorial number system).
uint64_t RankSubset(const std::vector<int>& sortedPlaces) {
    uint64_t rank = 0;
    for (size_t i = 0; i < sortedPlaces.size(); ++i)
        rank += Choose(sortedPlaces[i], static_cast<int>(i) + 1);
    return rank;
}

std::vector<int> UnrankSubset(uint64_t rank, int n, int k) {
    std::vector<int> places(static_cast<size_t>(k));
    int c = n;
    for (int i = k; i >= 1; --i) {
        do {
            --c;
        } while (Choose(c, i) > rank);
        places[static_cast<size_t>(i - 1)] = c;
        rank -= Choose(c, i);
    }
    return places;
}

// The cells in code order: the inner field, then the ring without its corners, bottom row first.
struct CellOrder {
    std::vector<BoardIndex> inner, ring;
};
const CellOrder& Order() {
    static const CellOrder order = [] {
        CellOrder o;
        for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
            for (int x = 0; x < AreaConstants::WIDTH; ++x) {
                if (RunRules::IsCorner({x, y})) continue;
                (RunRules::IsOnRing({x, y}) ? o.ring : o.inner).push_back({x, y});
            }
        }
        return o;
    }();
    return order;
}

// One cell's piece as the code writes it; the marble's queue digit travels apart, in the launch order.
// Symbols: 0 empty, 1..10 mirror (kind * 2 + orientation), 11..17 nest, 18 wall, 19 worm hole,
// 20..26 marble colour. The plain form writes inner cells and ring cells from smaller alphabets.
constexpr int SYMBOL_MIRROR = 1, SYMBOL_NEST = 11, SYMBOL_WALL = 18, SYMBOL_WORM = 19, SYMBOL_MARBLE = 20;
constexpr int SYMBOLS = SYMBOL_MARBLE + COLOURS;

int SymbolOf(int value) {
    const StoredCell cell = ReadStoredCell(value);
    switch (cell.piece) {
        case CellPiece::NOTHING:
            return 0;
        case CellPiece::MIRROR:
            return SYMBOL_MIRROR + (cell.code - MIRROR_STATIC) * 2 + (cell.pos != 0 ? 1 : 0);
        case CellPiece::NEST:
            return SYMBOL_NEST + cell.code - 1;
        case CellPiece::WALL:
            return SYMBOL_WALL;
        case CellPiece::WORM_HOLE:
            return SYMBOL_WORM;
        case CellPiece::MARBLE:
            return SYMBOL_MARBLE + cell.code - MARBLE_RED;
    }
    return 0;
}

// The stored value of a symbol; a marble's queue digit is added later.
int ValueOf(int symbol) {
    if (symbol >= SYMBOL_MARBLE) return (MARBLE_RED + symbol - SYMBOL_MARBLE) * 10;
    if (symbol == SYMBOL_WORM) return WORMHOLE;
    if (symbol == SYMBOL_WALL) return WALL;
    if (symbol >= SYMBOL_NEST) return symbol - SYMBOL_NEST + 1;
    if (symbol >= SYMBOL_MIRROR)
        return MIRROR_ROOT + (symbol - SYMBOL_MIRROR) / 2 * 10 + (symbol - SYMBOL_MIRROR) % 2;
    return EMPTY;
}

bool IsMirrorSymbol(int s) {
    return s >= SYMBOL_MIRROR && s < SYMBOL_NEST;
}
bool IsRingSymbol(int s) {
    return s >= SYMBOL_NEST && s != SYMBOL_WORM;
}
// The plain form's ring alphabet: nests, wall, marbles.
int RingIndex(int s) {
    return s < SYMBOL_WORM ? s - SYMBOL_NEST : s - SYMBOL_NEST - 1;
}
int RingSymbol(int index) {
    return index < SYMBOL_WORM - SYMBOL_NEST ? index + SYMBOL_NEST : index + SYMBOL_NEST + 1;
}
constexpr int RING_SYMBOLS = SYMBOLS - SYMBOL_NEST - 1;

int CheckValue(std::string_view digits, bool withCheck) {
    // Luhn mod 32: every single wrong character and almost every swap of two neighbours changes it.
    uint32_t sum = 0;
    uint32_t factor = withCheck ? 1 : 2;
    for (size_t i = digits.size(); i-- > 0;) {
        uint32_t addend = factor * static_cast<uint32_t>(ALPHABET.find(digits[i]));
        addend = addend / BASE + addend % BASE;
        sum += addend;
        factor = factor == 2 ? 1 : 2;
    }
    return static_cast<int>(sum % BASE);
}

struct Board {
    std::array<int, CELLS> symbols{};  // by y * WIDTH + x
    std::vector<int> launchOrder;      // marble places (in cell order of all cells) by launch
};

int CellIndex(BoardIndex c) {
    return c.y * AreaConstants::WIDTH + c.x;
}

// Whether the board is plain: inner cells hold mirrors or worm holes, ring cells nests, walls and (when
// marbles stand on the board) marbles, the corners nothing.
bool IsPlain(const Board& b, bool withMarbles) {
    const CellOrder& order = Order();
    int counted = 0;
    for (const BoardIndex c : order.inner) {
        const int s = b.symbols[static_cast<size_t>(CellIndex(c))];
        if (s != 0 && !IsMirrorSymbol(s) && s != SYMBOL_WORM) return false;
        counted += s != 0;
    }
    for (const BoardIndex c : order.ring) {
        const int s = b.symbols[static_cast<size_t>(CellIndex(c))];
        if (s != 0 && !(withMarbles ? IsRingSymbol(s) : s >= SYMBOL_NEST && s <= SYMBOL_WALL)) return false;
        counted += s != 0;
    }
    // anything left sits on a corner
    return counted ==
           static_cast<int>(std::count_if(b.symbols.begin(), b.symbols.end(), [](int s) { return s != 0; }));
}

// The marbles in cell order of all cells, for the launch order's Lehmer code.
std::vector<int> MarblePlaces(const Board& b) {
    std::vector<int> places;
    for (int i = 0; i < CELLS; ++i)
        if (b.symbols[static_cast<size_t>(i)] >= SYMBOL_MARBLE) places.push_back(i);
    return places;
}

// The inner field's pieces as both forms write them: the worm holes' places among the inner cells, the
// mirror kinds used, and the mirrors' places among the inner cells without a worm hole (of `places`).
struct InnerPieces {
    std::vector<int> worms;
    int kindMask = 0;
    std::vector<int> kinds;  // ascending
    int places = 0;
    std::vector<int> mirrors, mirrorSymbols;

    // A mirror's kind among those used, and its orientation.
    uint64_t Digit(int symbol) const {
        const auto kind = std::find(kinds.begin(), kinds.end(), (symbol - SYMBOL_MIRROR) / 2) - kinds.begin();
        return static_cast<uint64_t>(kind) * 2 + static_cast<uint64_t>((symbol - SYMBOL_MIRROR) % 2);
    }
};

// The mirror kinds of a mask, ascending.
std::vector<int> KindsOf(int kindMask) {
    std::vector<int> kinds;
    for (int k = 0; k < MIRROR_KIND_COUNT; ++k)
        if (kindMask & (1 << k)) kinds.push_back(k);
    return kinds;
}

InnerPieces InnerOf(const Board& b) {
    const CellOrder& order = Order();
    InnerPieces p;
    for (int i = 0; i < static_cast<int>(order.inner.size()); ++i) {
        const int s = b.symbols[static_cast<size_t>(CellIndex(order.inner[static_cast<size_t>(i)]))];
        if (s == SYMBOL_WORM) {
            p.worms.push_back(i);
            continue;
        }
        if (IsMirrorSymbol(s)) {
            p.kindMask |= 1 << ((s - SYMBOL_MIRROR) / 2);
            p.mirrors.push_back(p.places);
            p.mirrorSymbols.push_back(s);
        }
        ++p.places;
    }
    p.kinds = KindsOf(p.kindMask);
    return p;
}

// The inner cells, by number, that hold no worm hole.
std::vector<int> CellsWithout(const std::vector<bool>& wormAt) {
    std::vector<int> cells;
    for (size_t i = 0; i < wormAt.size(); ++i)
        if (!wormAt[i]) cells.push_back(static_cast<int>(i));
    return cells;
}

void PutPlain(const Board& b, FieldWriter& w) {
    const CellOrder& order = Order();
    const InnerPieces p = InnerOf(b);
    w.Put(static_cast<uint64_t>(p.kindMask), 1U << MIRROR_KIND_COUNT);
    w.Put(p.worms.empty() ? 0 : 1, 2);
    if (!p.worms.empty()) w.Put(RankSubset(p.worms), Choose(static_cast<int>(order.inner.size()), 2));
    w.Put(p.mirrors.size(), static_cast<uint64_t>(p.places) + 1);
    w.Put(RankSubset(p.mirrors), Choose(p.places, static_cast<int>(p.mirrors.size())));
    for (const int s : p.mirrorSymbols)
        w.Put(p.Digit(s), p.kinds.size() * 2);
    std::vector<int> ring, ringSymbols;
    for (int i = 0; i < static_cast<int>(order.ring.size()); ++i) {
        const int s = b.symbols[static_cast<size_t>(CellIndex(order.ring[static_cast<size_t>(i)]))];
        if (s == 0) continue;
        ring.push_back(i);
        ringSymbols.push_back(s);
    }
    w.Put(ring.size(), order.ring.size() + 1);
    w.Put(RankSubset(ring), Choose(static_cast<int>(order.ring.size()), static_cast<int>(ring.size())));
    for (const int s : ringSymbols)
        w.Put(static_cast<uint64_t>(RingIndex(s)), RING_SYMBOLS);
}

bool GetPlain(FieldReader& r, Board* b) {
    const CellOrder& order = Order();
    const int inner = static_cast<int>(order.inner.size());
    uint64_t kindMask = 0, hasWorms = 0, count = 0, rank = 0, v = 0;
    if (!r.Get(1U << MIRROR_KIND_COUNT, &kindMask) || !r.Get(2, &hasWorms)) return false;
    std::vector<bool> wormAt(static_cast<size_t>(inner), false);
    if (hasWorms) {
        if (!r.Get(Choose(inner, 2), &rank)) return false;
        for (const int i : UnrankSubset(rank, inner, 2)) {
            wormAt[static_cast<size_t>(i)] = true;
            b->symbols[static_cast<size_t>(CellIndex(order.inner[static_cast<size_t>(i)]))] = SYMBOL_WORM;
        }
    }
    const std::vector<int> freeCells = CellsWithout(wormAt);
    const int places = static_cast<int>(freeCells.size());
    const std::vector<int> kinds = KindsOf(static_cast<int>(kindMask));
    if (!r.Get(static_cast<uint64_t>(places) + 1, &count)) return false;
    if (count > 0 && kinds.empty()) return false;
    if (!r.Get(Choose(places, static_cast<int>(count)), &rank)) return false;
    for (const int p : UnrankSubset(rank, places, static_cast<int>(count))) {
        if (!r.Get(kinds.size() * 2, &v)) return false;
        const int symbol = SYMBOL_MIRROR + kinds[static_cast<size_t>(v / 2)] * 2 + static_cast<int>(v % 2);
        b->symbols[static_cast<size_t>(
            CellIndex(order.inner[static_cast<size_t>(freeCells[static_cast<size_t>(p)])]))] = symbol;
    }
    const int ringCells = static_cast<int>(order.ring.size());
    if (!r.Get(static_cast<uint64_t>(ringCells) + 1, &count)) return false;
    if (!r.Get(Choose(ringCells, static_cast<int>(count)), &rank)) return false;
    for (const int p : UnrankSubset(rank, ringCells, static_cast<int>(count))) {
        if (!r.Get(RING_SYMBOLS, &v)) return false;
        b->symbols[static_cast<size_t>(CellIndex(order.ring[static_cast<size_t>(p)]))] =
            RingSymbol(static_cast<int>(v));
    }
    return true;
}

// ---- The board form (version 2): the board without its marbles, and the marbles' colours. The
// reader places the marbles by the game's solver, which is deterministic, so a board reads back to
// one level.

// The marble runs the solver may spend on a code's board, writing or reading it. The packaged levels
// and the generated puzzles need a few thousand at most.
constexpr uint64_t SOLVE_RUNS = 2'000'000;

// The ring's symbols of the board form: nests of the seven colours and the wall.
constexpr int RING_COLOURS = COLOURS;
// World and difficulty of a world level at its usual index.
constexpr uint64_t USUAL_PLACES = uint64_t{4} * 3;

// A sorted set of places as its rank, and back (see RankSubset), for a set of known size.
void PutSubset(FieldWriter& w, const std::vector<int>& places, int n) {
    w.Put(RankSubset(places), Choose(n, static_cast<int>(places.size())));
}
bool GetSubset(FieldReader& r, int n, int k, std::vector<int>* places) {
    uint64_t rank = 0;
    if (k < 0 || k > n || !r.Get(Choose(n, k), &rank)) return false;
    *places = UnrankSubset(rank, n, k);
    return true;
}

// A composition of total into parts.size() parts of at least 1 each, as the set of its cut points.
void PutComposition(FieldWriter& w, const std::vector<int>& parts, int total) {
    std::vector<int> cuts;
    int sum = 0;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        sum += parts[i];
        cuts.push_back(sum - 1);
    }
    PutSubset(w, cuts, total - 1);
}
bool GetComposition(FieldReader& r, int total, int count, std::vector<int>* parts) {
    std::vector<int> cuts;
    if (count < 1 || total < count || !GetSubset(r, total - 1, count - 1, &cuts)) return false;
    parts->clear();
    int last = 0;
    for (const int cut : cuts) {
        parts->push_back(cut + 1 - last);
        last = cut + 1;
    }
    parts->push_back(total - last);
    return true;
}

// A multiset of colour indices 0..COLOURS-1, sorted, as a set by stars and bars.
void PutMultiset(FieldWriter& w, const std::vector<int>& sorted) {
    std::vector<int> places;
    for (size_t i = 0; i < sorted.size(); ++i)
        places.push_back(sorted[i] + static_cast<int>(i));
    const int k = static_cast<int>(sorted.size());
    PutSubset(w, places, k + COLOURS - 1);
}
bool GetMultiset(FieldReader& r, int k, std::vector<int>* sorted) {
    std::vector<int> places;
    if (!GetSubset(r, k + COLOURS - 1, k, &places)) return false;
    sorted->clear();
    for (size_t i = 0; i < places.size(); ++i)
        sorted->push_back(places[i] - static_cast<int>(i));
    return true;
}

// What the board form writes: the cells' symbols with the marbles taken off, and the marbles' colour
// indices in ascending order.
struct BareBoard {
    Board board;
    std::vector<int> marbles;
};

BareBoard BareOf(const LevelData& level) {
    BareBoard bare;
    for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
        for (int x = 0; x < AreaConstants::WIDTH; ++x) {
            const int s = SymbolOf(level.ValueAt(x, y));
            if (s >= SYMBOL_MARBLE) {
                bare.marbles.push_back(s - SYMBOL_MARBLE);
            } else {
                bare.board.symbols[static_cast<size_t>(CellIndex({x, y}))] = s;
            }
        }
    }
    std::sort(bare.marbles.begin(), bare.marbles.end());
    return bare;
}

// The level of a bare board, without marbles.
LevelData LevelOf(const Board& b, ElementTypes element, Difficulty difficulty, int index) {
    LevelData level;
    level.elementType = element;
    level.difficulty = difficulty;
    level.levelIndex = index;
    for (int i = 0; i < CELLS; ++i)
        level.SetValueAt(i % AreaConstants::WIDTH, i / AreaConstants::WIDTH,
                         ValueOf(b.symbols[static_cast<size_t>(i)]));
    return level;
}

// The solver's placement of the colours on the level's board; a search cut short is no placement.
std::optional<std::vector<Placement>> PlaceMarbles(const LevelData& bare,
                                                   const std::vector<int>& colourIndices, bool* cutShort) {
    std::vector<int> colours;
    colours.reserve(colourIndices.size());
    for (const int c : colourIndices)
        colours.push_back(MARBLE_RED + c);
    Solver solver(PlainBoard(bare), colours);
    std::optional<std::vector<Placement>> found = solver.FindOne(SOLVE_RUNS);
    *cutShort = solver.Stats().cutShort;
    return found;
}

// World, difficulty and index; a world level at the index a generated puzzle of its difficulty has
// writes its world and difficulty alone.
void PutPlace(FieldWriter& w, const LevelData& level) {
    const bool main = IsMainElement(level.elementType);
    const bool usual = main && level.levelIndex == PuzzleRecipe::LevelIndexOf(level.difficulty);
    w.Put(usual ? 1 : 0, 2);
    if (usual) {
        w.Put(static_cast<uint64_t>(level.elementType) * 3 + static_cast<uint64_t>(level.difficulty),
              USUAL_PLACES);
        return;
    }
    w.Put(static_cast<uint64_t>(level.elementType), ELEMENT_TYPES_COUNT);
    w.Put(static_cast<uint64_t>(level.difficulty), 3);
    if (main) w.Put(static_cast<uint64_t>(level.levelIndex), LEVEL_INDICES);
}

bool GetPlace(FieldReader& r, LevelData* level) {
    uint64_t usual = 0, v = 0, difficulty = 0;
    if (!r.Get(2, &usual)) return false;
    if (usual) {
        if (!r.Get(USUAL_PLACES, &v)) return false;
        level->elementType = static_cast<ElementTypes>(v / 3);
        level->difficulty = static_cast<Difficulty>(v % 3);
        level->levelIndex = PuzzleRecipe::LevelIndexOf(level->difficulty);
        return true;
    }
    if (!r.Get(ELEMENT_TYPES_COUNT, &v) || !r.Get(3, &difficulty)) return false;
    level->elementType = static_cast<ElementTypes>(v);
    level->difficulty = static_cast<Difficulty>(difficulty);
    level->levelIndex = 0;
    if (!IsMainElement(level->elementType)) return true;
    if (!r.Get(LEVEL_INDICES, &v)) return false;
    level->levelIndex = static_cast<int>(v);
    return level->levelIndex != PuzzleRecipe::LevelIndexOf(level->difficulty);  // else the short form
}

// The inner field: the mirror kinds used, the worm hole pair, the mirrors' places among the cells
// left, and each mirror's kind among those used with its orientation.
void PutInner(FieldWriter& w, const Board& b) {
    const InnerPieces p = InnerOf(b);
    w.Put(static_cast<uint64_t>(p.kindMask), 1U << MIRROR_KIND_COUNT);
    w.Put(p.worms.empty() ? 0 : 1, 2);
    if (!p.worms.empty()) PutSubset(w, p.worms, static_cast<int>(Order().inner.size()));
    if (p.kindMask == 0) return;
    const auto least = static_cast<int>(p.kinds.size());
    w.Put(p.mirrors.size() - p.kinds.size(), static_cast<uint64_t>(p.places - least) + 1);
    PutSubset(w, p.mirrors, p.places);
    for (const int s : p.mirrorSymbols)
        w.Put(p.Digit(s), p.kinds.size() * 2);
}

bool GetInner(FieldReader& r, Board* b) {
    const CellOrder& order = Order();
    const int inner = static_cast<int>(order.inner.size());
    uint64_t kindMask = 0, hasWorms = 0, v = 0;
    if (!r.Get(1U << MIRROR_KIND_COUNT, &kindMask) || !r.Get(2, &hasWorms)) return false;
    std::vector<bool> wormAt(static_cast<size_t>(inner), false);
    if (hasWorms) {
        std::vector<int> worms;
        if (!GetSubset(r, inner, 2, &worms)) return false;
        for (const int i : worms) {
            wormAt[static_cast<size_t>(i)] = true;
            b->symbols[static_cast<size_t>(CellIndex(order.inner[static_cast<size_t>(i)]))] = SYMBOL_WORM;
        }
    }
    if (kindMask == 0) return true;
    const std::vector<int> freeCells = CellsWithout(wormAt);
    const int places = static_cast<int>(freeCells.size());
    const std::vector<int> kinds = KindsOf(static_cast<int>(kindMask));
    const auto least = static_cast<int>(kinds.size());
    std::vector<int> mirrors;
    if (!r.Get(static_cast<uint64_t>(places - least) + 1, &v) ||
        !GetSubset(r, places, static_cast<int>(v) + least, &mirrors)) {
        return false;
    }
    int usedMask = 0;
    for (const int p : mirrors) {
        if (!r.Get(kinds.size() * 2, &v)) return false;
        const int kind = kinds[static_cast<size_t>(v / 2)];
        usedMask |= 1 << kind;
        b->symbols[static_cast<size_t>(
            CellIndex(order.inner[static_cast<size_t>(freeCells[static_cast<size_t>(p)])]))] =
            SYMBOL_MIRROR + kind * 2 + static_cast<int>(v % 2);
    }
    return usedMask == static_cast<int>(kindMask);  // a kind named but not used is no board's form
}

// The ring: the places of its pieces, which of them are walls, the nests' colours (which colours,
// how many nests each, which nests), then the marbles' colours, by nest colour when they are the
// same colours.
void PutRingAndMarbles(FieldWriter& w, const Board& b, const std::vector<int>& marbles) {
    const CellOrder& order = Order();
    const int ringCells = static_cast<int>(order.ring.size());
    std::vector<int> places, walls;
    std::array<std::vector<int>, RING_COLOURS> nestsOf;  // piece numbers among the nests
    int nests = 0;
    for (int i = 0; i < ringCells; ++i) {
        const int s = b.symbols[static_cast<size_t>(CellIndex(order.ring[static_cast<size_t>(i)]))];
        if (s == 0) continue;
        if (s == SYMBOL_WALL) {
            walls.push_back(static_cast<int>(places.size()));
        } else {
            nestsOf[static_cast<size_t>(s - SYMBOL_NEST)].push_back(nests++);
        }
        places.push_back(i);
    }
    const int pieces = static_cast<int>(places.size());
    w.Put(places.size(), static_cast<uint64_t>(ringCells) + 1);
    PutSubset(w, places, ringCells);
    w.Put(walls.size(), static_cast<uint64_t>(pieces) + 1);
    PutSubset(w, walls, pieces);
    std::vector<int> colours, counts;
    for (int c = 0; c < RING_COLOURS; ++c) {
        if (nestsOf[static_cast<size_t>(c)].empty()) continue;
        colours.push_back(c);
        counts.push_back(static_cast<int>(nestsOf[static_cast<size_t>(c)].size()));
    }
    if (nests > 0) {
        w.Put(colours.size() - 1, static_cast<uint64_t>(std::min(RING_COLOURS, nests)));
        PutSubset(w, colours, RING_COLOURS);
        PutComposition(w, counts, nests);
        // Which nests each colour has, among those no earlier colour took.
        std::vector<int> left(static_cast<size_t>(nests));
        for (int i = 0; i < nests; ++i)
            left[static_cast<size_t>(i)] = i;
        for (size_t k = 0; k + 1 < colours.size(); ++k) {
            std::vector<int> mine;
            for (const int n : nestsOf[static_cast<size_t>(colours[k])])
                mine.push_back(static_cast<int>(std::find(left.begin(), left.end(), n) - left.begin()));
            PutSubset(w, mine, static_cast<int>(left.size()));
            for (auto it = mine.rbegin(); it != mine.rend(); ++it)
                left.erase(left.begin() + *it);
        }
    }
    const int k = static_cast<int>(marbles.size());
    w.Put(marbles.size(), MAX_MARBLES + 1);
    if (k == 0) return;
    std::vector<int> marbleColours = marbles;
    marbleColours.erase(std::unique(marbleColours.begin(), marbleColours.end()), marbleColours.end());
    const bool byNests = !colours.empty() && k >= static_cast<int>(colours.size());
    const bool same = marbleColours == colours;
    if (byNests) w.Put(same ? 1 : 0, 2);
    if (byNests && same) {
        std::vector<int> each;
        each.reserve(colours.size());
        for (const int c : colours)
            each.push_back(static_cast<int>(std::count(marbles.begin(), marbles.end(), c)));
        PutComposition(w, each, k);
    } else {
        PutMultiset(w, marbles);
    }
}

bool GetRingAndMarbles(FieldReader& r, Board* b, std::vector<int>* marbles) {
    const CellOrder& order = Order();
    const int ringCells = static_cast<int>(order.ring.size());
    uint64_t v = 0;
    std::vector<int> places, walls;
    if (!r.Get(static_cast<uint64_t>(ringCells) + 1, &v) ||
        !GetSubset(r, ringCells, static_cast<int>(v), &places))
        return false;
    const int pieces = static_cast<int>(places.size());
    if (!r.Get(static_cast<uint64_t>(pieces) + 1, &v) || !GetSubset(r, pieces, static_cast<int>(v), &walls))
        return false;
    const int nests = pieces - static_cast<int>(walls.size());
    std::vector<int> colours, counts;
    std::vector<int> colourOfNest(static_cast<size_t>(nests), 0);
    if (nests > 0) {
        if (!r.Get(static_cast<uint64_t>(std::min(RING_COLOURS, nests)), &v) ||
            !GetSubset(r, RING_COLOURS, static_cast<int>(v) + 1, &colours) ||
            !GetComposition(r, nests, static_cast<int>(colours.size()), &counts)) {
            return false;
        }
        std::vector<int> left(static_cast<size_t>(nests));
        for (int i = 0; i < nests; ++i)
            left[static_cast<size_t>(i)] = i;
        for (size_t k = 0; k < colours.size(); ++k) {
            std::vector<int> mine;
            if (k + 1 == colours.size()) {
                mine.resize(left.size());
                for (size_t i = 0; i < left.size(); ++i)
                    mine[i] = static_cast<int>(i);
            } else if (!GetSubset(r, static_cast<int>(left.size()), counts[k], &mine)) {
                return false;
            }
            for (const int m : mine)
                colourOfNest[static_cast<size_t>(left[static_cast<size_t>(m)])] = colours[k];
            for (auto it = mine.rbegin(); it != mine.rend(); ++it)
                left.erase(left.begin() + *it);
        }
    }
    size_t wall = 0;
    int nest = 0;
    for (int p = 0; p < pieces; ++p) {
        const bool isWall = wall < walls.size() && walls[wall] == p;
        wall += isWall ? 1 : 0;
        const int symbol = isWall ? SYMBOL_WALL : SYMBOL_NEST + colourOfNest[static_cast<size_t>(nest++)];
        b->symbols[static_cast<size_t>(
            CellIndex(order.ring[static_cast<size_t>(places[static_cast<size_t>(p)])]))] = symbol;
    }
    if (!r.Get(MAX_MARBLES + 1, &v)) return false;
    const int k = static_cast<int>(v);
    marbles->clear();
    if (k == 0) return true;
    const bool byNests = !colours.empty() && k >= static_cast<int>(colours.size());
    uint64_t same = 0;
    if (byNests && !r.Get(2, &same)) return false;
    if (same) {
        std::vector<int> each;
        if (!GetComposition(r, k, static_cast<int>(colours.size()), &each)) return false;
        for (size_t c = 0; c < colours.size(); ++c)
            marbles->insert(marbles->end(), static_cast<size_t>(each[c]), colours[c]);
        return true;
    }
    if (!GetMultiset(r, k, marbles)) return false;
    std::vector<int> marbleColours = *marbles;
    marbleColours.erase(std::unique(marbleColours.begin(), marbleColours.end()), marbleColours.end());
    return !(byNests && marbleColours == colours);  // else the form by nests
}

// The general form of the board: every cell's symbol, then the marbles' colours.
void PutGeneral(FieldWriter& w, const Board& b, const std::vector<int>& marbles) {
    for (const int s : b.symbols)
        w.Put(static_cast<uint64_t>(s), SYMBOL_MARBLE);
    w.Put(marbles.size(), MAX_MARBLES + 1);
    PutMultiset(w, marbles);
}

bool GetGeneral(FieldReader& r, Board* b, std::vector<int>* marbles) {
    uint64_t v = 0;
    for (int& s : b->symbols) {
        if (!r.Get(SYMBOL_MARBLE, &v)) return false;
        s = static_cast<int>(v);
    }
    return !IsPlain(*b, false) && r.Get(MAX_MARBLES + 1, &v) && GetMultiset(r, static_cast<int>(v), marbles);
}

std::string Fault(const std::string& why) {
    return "Bad code: " + why + ".";
}

// The digits of a payload with the version character before it and the check character after it.
std::string Seal(char version, BigNumber n) {
    std::string digits(1, version);
    std::string payload;
    do {
        payload.push_back(ALPHABET[n.DivMod(BASE)]);
    } while (!n.IsZero());
    std::reverse(payload.begin(), payload.end());
    digits += payload;
    digits.push_back(
        ALPHABET[static_cast<size_t>((BASE - static_cast<uint32_t>(CheckValue(digits, false))) % BASE)]);
    return digits;
}

// Version 1: the board with its marbles standing where the stored solution has them.
std::string EncodePlaced(const LevelData& level) {
    Board b;
    std::vector<std::pair<int, int>> digitAndPlace;
    for (int y = 0; y < AreaConstants::HEIGHT; ++y) {
        for (int x = 0; x < AreaConstants::WIDTH; ++x) {
            const int value = level.ValueAt(x, y);
            b.symbols[static_cast<size_t>(CellIndex({x, y}))] = SymbolOf(value);
            if (value >= MARBLE_ROOT) digitAndPlace.emplace_back(value % 10, CellIndex({x, y}));
        }
    }
    std::sort(digitAndPlace.begin(), digitAndPlace.end());
    FieldWriter w;
    w.Put(static_cast<uint64_t>(level.elementType), ELEMENT_TYPES_COUNT);
    w.Put(static_cast<uint64_t>(level.difficulty), 3);
    w.Put(static_cast<uint64_t>(level.levelIndex), LEVEL_INDICES);
    const bool plain = IsPlain(b, true);
    w.Put(plain ? 0 : 1, 2);
    if (plain) {
        PutPlain(b, w);
    } else {
        for (const int s : b.symbols)
            w.Put(static_cast<uint64_t>(s), SYMBOLS);
    }
    // The launch order: each marble's place among the marbles not launched yet, in cell order.
    std::vector<int> left = MarblePlaces(b);
    for (const auto& [digit, place] : digitAndPlace) {
        const auto at = std::find(left.begin(), left.end(), place);
        w.Put(static_cast<uint64_t>(at - left.begin()), left.size());
        left.erase(at);
    }
    return Seal(VERSION_PLACED, w.Number());
}

DecodeResult Broken() {
    return {std::nullopt, Fault("it does not describe a board")};
}

DecodeResult ReadPlaced(BigNumber n) {
    FieldReader r(std::move(n));
    uint64_t element = 0, difficulty = 0, index = 0, general = 0, v = 0;
    if (!r.Get(ELEMENT_TYPES_COUNT, &element) || !r.Get(3, &difficulty) || !r.Get(LEVEL_INDICES, &index) ||
        !r.Get(2, &general)) {
        return Broken();
    }
    LevelData level;
    level.elementType = static_cast<ElementTypes>(element);
    level.difficulty = static_cast<Difficulty>(difficulty);
    level.levelIndex = static_cast<int>(index);
    if (!IsMainElement(level.elementType) && index != 0) return Broken();
    Board b;
    if (general) {
        for (int& s : b.symbols) {
            if (!r.Get(SYMBOLS, &v)) return Broken();
            s = static_cast<int>(v);
        }
        if (IsPlain(b, true)) return Broken();  // the plain form writes this board
    } else if (!GetPlain(r, &b)) {
        return Broken();
    }
    std::vector<int> left = MarblePlaces(b);
    if (static_cast<int>(left.size()) > MAX_MARBLES) {
        return {std::nullopt, "Bad code: the board is not playable: more than 8 marbles."};
    }
    std::array<int, CELLS> launchDigit{};
    for (int digit = 1; !left.empty(); ++digit) {
        if (!r.Get(left.size(), &v)) return Broken();
        const int place = left[static_cast<size_t>(v)];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(v));
        launchDigit[static_cast<size_t>(place)] = digit;
    }
    if (!r.Done()) return Broken();
    for (int i = 0; i < CELLS; ++i) {
        const auto at = static_cast<size_t>(i);
        level.SetValueAt(i % AreaConstants::WIDTH, i / AreaConstants::WIDTH,
                         ValueOf(b.symbols[at]) + launchDigit[at]);
    }
    if (const std::string fault = ValidateLevel(level); !fault.empty()) {
        return {std::nullopt, "Bad code: the board is not playable: " + fault + "."};
    }
    return {level, {}};
}

// Version 2, or nothing when the solver finds no placement of the level's marbles on its board.
std::optional<std::string> EncodeBoard(const LevelData& level) {
    const BareBoard bare = BareOf(level);
    bool cutShort = false;
    if (!PlaceMarbles(LevelOf(bare.board, level.elementType, level.difficulty, level.levelIndex),
                      bare.marbles, &cutShort)) {
        return std::nullopt;
    }
    FieldWriter w;
    PutPlace(w, level);
    const bool plain = IsPlain(bare.board, false);
    w.Put(plain ? 0 : 1, 2);
    if (plain) {
        PutInner(w, bare.board);
        PutRingAndMarbles(w, bare.board, bare.marbles);
    } else {
        PutGeneral(w, bare.board, bare.marbles);
    }
    return Seal(VERSION, w.Number());
}

DecodeResult ReadBoard(BigNumber n) {
    FieldReader r(std::move(n));
    LevelData place;
    uint64_t general = 0;
    if (!GetPlace(r, &place) || !r.Get(2, &general)) return Broken();
    Board b;
    std::vector<int> marbles;
    if (general ? !GetGeneral(r, &b, &marbles) : !GetInner(r, &b) || !GetRingAndMarbles(r, &b, &marbles))
        return Broken();
    if (!r.Done()) return Broken();
    LevelData level = LevelOf(b, place.elementType, place.difficulty, place.levelIndex);
    if (const std::string fault = ValidateLevel(level); !fault.empty()) {
        return {std::nullopt, "Bad code: the board is not playable: " + fault + "."};
    }
    bool cutShort = false;
    const std::optional<std::vector<Placement>> placement = PlaceMarbles(level, marbles, &cutShort);
    if (!placement) {
        return {std::nullopt, cutShort ? Fault("its board is too large a search to solve here")
                                       : Fault("its board has no solution")};
    }
    for (size_t i = 0; i < placement->size(); ++i) {
        const Placement& p = (*placement)[i];
        level.SetValueAt(p.start.x, p.start.y, p.colour * 10 + static_cast<int>(i) + 1);
    }
    return {level, {}};
}

}  // namespace

std::string Encode(const LevelData& level) {
    if (!ValidateLevel(level).empty()) return {};
    if (!IsMainElement(level.elementType) && level.levelIndex != 0) return {};  // no code reads it back
    if (std::optional<std::string> code = EncodeBoard(level)) return *code;
    return EncodePlaced(level);
}

char CodeCharacter(char typed) {
    char c = typed >= 'a' && typed <= 'z' ? static_cast<char>(typed - 'a' + 'A') : typed;
    if (c == 'I' || c == 'L') c = '1';
    if (c == 'O') c = '0';
    return c != '\0' && ALPHABET.find(c) != std::string_view::npos ? c : '\0';
}

DecodeResult Decode(std::string_view code) {
    std::string digits;
    for (const char raw : code) {
        if (raw == '-' || raw == ' ') continue;
        const char c = CodeCharacter(raw);
        if (c == '\0') {
            const bool printable = raw > ' ' && raw < 127;
            return {std::nullopt,
                    Fault(printable ? std::string("'") + raw + "' is not a code character"
                                    : std::string("it holds a character that is not a code character"))};
        }
        digits.push_back(c);
    }
    if (digits.size() < 3) return {std::nullopt, Fault(digits.empty() ? "it is empty" : "it is too short")};
    if (CheckValue(digits, true) != 0)
        return {std::nullopt, Fault("its check character does not match (a typo?)")};
    if (digits.front() != VERSION && digits.front() != VERSION_PLACED) {
        return {std::nullopt,
                std::string("Code version ") + digits.front() + " is not known to this version of the game."};
    }
    // One code a board: a payload never starts with a zero digit unless it is that digit alone.
    if (digits.size() > 3 && digits[1] == '0') return Broken();
    BigNumber n;
    for (size_t i = 1; i + 1 < digits.size(); ++i)
        n.MulAdd(BASE, static_cast<uint32_t>(ALPHABET.find(digits[i])));
    return digits.front() == VERSION ? ReadBoard(std::move(n)) : ReadPlaced(std::move(n));
}

}  // namespace PuzzleCode
