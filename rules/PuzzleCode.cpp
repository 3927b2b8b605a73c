#include "rules/PuzzleCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/MirrorKinds.h"
#include "rules/RunRules.h"

namespace PuzzleCode {
namespace {

using namespace ItemConstants;
constexpr std::string_view ALPHABET = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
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

bool IsPlain(const Board& b) {
    const CellOrder& order = Order();
    int counted = 0;
    for (const BoardIndex c : order.inner) {
        const int s = b.symbols[static_cast<size_t>(CellIndex(c))];
        if (s != 0 && !IsMirrorSymbol(s) && s != SYMBOL_WORM) return false;
        counted += s != 0;
    }
    for (const BoardIndex c : order.ring) {
        const int s = b.symbols[static_cast<size_t>(CellIndex(c))];
        if (s != 0 && !IsRingSymbol(s)) return false;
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

void PutPlain(const Board& b, FieldWriter& w) {
    const CellOrder& order = Order();
    std::vector<int> worms, mirrors;
    int kindMask = 0;
    for (int i = 0; i < static_cast<int>(order.inner.size()); ++i) {
        const int s = b.symbols[static_cast<size_t>(CellIndex(order.inner[static_cast<size_t>(i)]))];
        if (s == SYMBOL_WORM) worms.push_back(i);
        if (IsMirrorSymbol(s)) kindMask |= 1 << ((s - SYMBOL_MIRROR) / 2);
    }
    const int inner = static_cast<int>(order.inner.size());
    w.Put(static_cast<uint64_t>(kindMask), 1U << MIRROR_KIND_COUNT);
    w.Put(worms.empty() ? 0 : 1, 2);
    if (!worms.empty()) w.Put(RankSubset(worms), Choose(inner, 2));
    // Mirror places count among the inner cells that hold no worm hole.
    std::vector<int> mirrorSymbols;
    int place = 0;
    for (int i = 0; i < inner; ++i) {
        const int s = b.symbols[static_cast<size_t>(CellIndex(order.inner[static_cast<size_t>(i)]))];
        if (s == SYMBOL_WORM) continue;
        if (IsMirrorSymbol(s)) {
            mirrors.push_back(place);
            mirrorSymbols.push_back(s);
        }
        ++place;
    }
    std::vector<int> kinds;
    for (int k = 0; k < MIRROR_KIND_COUNT; ++k)
        if (kindMask & (1 << k)) kinds.push_back(k);
    w.Put(mirrors.size(), static_cast<uint64_t>(place) + 1);
    w.Put(RankSubset(mirrors), Choose(place, static_cast<int>(mirrors.size())));
    for (const int s : mirrorSymbols) {
        const auto kind = std::find(kinds.begin(), kinds.end(), (s - SYMBOL_MIRROR) / 2) - kinds.begin();
        w.Put(static_cast<uint64_t>(kind) * 2 + static_cast<uint64_t>((s - SYMBOL_MIRROR) % 2),
              kinds.size() * 2);
    }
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
    std::vector<int> freeCells;
    for (int i = 0; i < inner; ++i)
        if (!wormAt[static_cast<size_t>(i)]) freeCells.push_back(i);
    const int places = static_cast<int>(freeCells.size());
    std::vector<int> kinds;
    for (int k = 0; k < MIRROR_KIND_COUNT; ++k)
        if (kindMask & (1U << k)) kinds.push_back(k);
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

std::string Fault(const std::string& why) {
    return "Bad code: " + why + ".";
}

}  // namespace

std::string Encode(const LevelData& level) {
    if (!ValidateLevel(level).empty()) return {};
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
    const bool plain = IsPlain(b);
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
    std::string digits(1, VERSION);
    std::string payload;
    BigNumber n = w.Number();
    do {
        payload.push_back(ALPHABET[n.DivMod(BASE)]);
    } while (!n.IsZero());
    std::reverse(payload.begin(), payload.end());
    digits += payload;
    digits.push_back(
        ALPHABET[static_cast<size_t>((BASE - static_cast<uint32_t>(CheckValue(digits, false))) % BASE)]);
    return digits;
}

DecodeResult Decode(std::string_view code) {
    std::string digits;
    for (const char raw : code) {
        if (raw == '-' || raw == ' ') continue;
        char c = raw >= 'a' && raw <= 'z' ? static_cast<char>(raw - 'a' + 'A') : raw;
        if (c == 'I' || c == 'L') c = '1';
        if (c == 'O') c = '0';
        if (ALPHABET.find(c) == std::string_view::npos) {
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
    if (digits.front() != VERSION) {
        return {std::nullopt,
                std::string("Code version ") + digits.front() + " is not known to this version of the game."};
    }
    const auto broken = [] { return DecodeResult{std::nullopt, Fault("it does not describe a board")}; };
    // One code a board: a payload never starts with a zero digit unless it is that digit alone.
    if (digits.size() > 3 && digits[1] == '0') return broken();
    BigNumber n;
    for (size_t i = 1; i + 1 < digits.size(); ++i)
        n.MulAdd(BASE, static_cast<uint32_t>(ALPHABET.find(digits[i])));
    FieldReader r(std::move(n));
    uint64_t element = 0, difficulty = 0, index = 0, general = 0, v = 0;
    if (!r.Get(ELEMENT_TYPES_COUNT, &element) || !r.Get(3, &difficulty) || !r.Get(LEVEL_INDICES, &index) ||
        !r.Get(2, &general)) {
        return broken();
    }
    LevelData level;
    level.elementType = static_cast<ElementTypes>(element);
    level.difficulty = static_cast<Difficulty>(difficulty);
    level.levelIndex = static_cast<int>(index);
    if (!IsMainElement(level.elementType) && index != 0) return broken();
    Board b;
    if (general) {
        for (int& s : b.symbols) {
            if (!r.Get(SYMBOLS, &v)) return broken();
            s = static_cast<int>(v);
        }
        if (IsPlain(b)) return broken();  // the plain form writes this board
    } else if (!GetPlain(r, &b)) {
        return broken();
    }
    std::vector<int> left = MarblePlaces(b);
    if (static_cast<int>(left.size()) > MAX_MARBLES) {
        return {std::nullopt, "Bad code: the board is not playable: more than 8 marbles."};
    }
    std::array<int, CELLS> launchDigit{};
    for (int digit = 1; !left.empty(); ++digit) {
        if (!r.Get(left.size(), &v)) return broken();
        const int place = left[static_cast<size_t>(v)];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(v));
        launchDigit[static_cast<size_t>(place)] = digit;
    }
    if (!r.Done()) return broken();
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

}  // namespace PuzzleCode
