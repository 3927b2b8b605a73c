/*
 * Draws the game's pictures and measures their pixels, so that a change to the art is caught
 * without comparing stored images. One list wraps the drawing functions in a common
 * width-and-height call, and the size tests run over that list at ordinary, tiny, zero and
 * negative sizes. The other tests call the drawing functions directly and check what the player
 * has to tell apart: mean colours for marbles, nests and board cells, and alpha for outlines and
 * diagonals. The helpers expect four bytes a pixel with alpha last.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/art/BoardArt.h"
#include "content/art/MarbleStyle.h"
#include "content/art/UiArt.h"
#include "core/Constants.h"
#include "engine/render/Pixmap.h"
#include "rules/MirrorKinds.h"

namespace {

// Gives each picture one call shape, whether its function takes a size or a width and height; the
// name identifies it in failure messages and decides which height the size test expects.
struct Generator {
    std::string name;
    std::function<Pixmap(int w, int h)> draw;
};

std::vector<Generator> AllGenerators() {
    using namespace ItemConstants;
    std::vector<Generator> g;
    // Adapts a one-size function by passing the width and dropping the height. The inner lambda
    // holds its own copy of fn, because it is called long after this helper and its arguments are
    // gone.
    auto square = [&](std::string name, std::function<Pixmap(int)> fn) {
        g.push_back({std::move(name), [fn](int w, int) { return fn(w); }});
    };
    square("board", DrawBoard);
    square("slot", DrawSlot);
    for (int c = MARBLE_RED; c <= MARBLE_PINK; ++c)
        square("marble" + std::to_string(c), [c](int s) { return DrawMarble(c, s); });
    for (int c = NEST_RED; c <= NEST_PINK; ++c)
        square("nest" + std::to_string(c), [c](int s) { return DrawNest(c, s); });
    // The code is copied into the lambda as k, so the stored function does not depend on the
    // loop's reference.
    for (const MirrorKind& kind : MIRROR_KINDS)
        square("mirror" + std::to_string(kind.code), [k = kind.code](int s) { return DrawMirror(k, s); });
    square("wall", DrawWall);
    square("wormhole0", [](int s) { return DrawWormHole(s, 0); });
    square("wormhole1", [](int s) { return DrawWormHole(s, 1); });
    square("spark", DrawSpark);
    square("markerV", DrawMarkerV);
    square("markerH", DrawMarkerH);
    for (int i = 0; i < ICON_COUNT; ++i)
        square("icon" + std::to_string(i), [i](int s) { return DrawIcon(static_cast<Icon>(i), s); });
    for (int i = 0; i < ELEMENT_TYPES_COUNT; ++i)
        square("element" + std::to_string(i),
               [i](int s) { return DrawElementIcon(static_cast<ElementTypes>(i), s); });
    square("hand", DrawPointingHand);
    for (int i = 0; i < 4; ++i)
        square("level" + std::to_string(i),
               [i](int s) { return DrawLevelButton(static_cast<LevelStatus>(i), s); });
    square("orb", DrawGlowOrb);
    // From here on the functions take width and height themselves. A new one of this sort must
    // also be matched by the name test in the size test, or it will be expected to come out
    // square.
    g.push_back({"queue", DrawQueueLabel});
    g.push_back({"button", [](int w, int h) { return DrawButton(w, h, false); }});
    g.push_back({"buttonLit", [](int w, int h) { return DrawButton(w, h, true); }});
    g.push_back({"panel", DrawPanel});
    for (int i = 0; i < 3; ++i)
        g.push_back({"badge" + std::to_string(i),
                     [i](int w, int h) { return DrawDifficultyBadge(static_cast<Difficulty>(i), w, h); }});
    return g;
}

int Alpha(const Pixmap& p, int x, int y) {
    return p.At(x, y)[3];
}

// Mean straight colour of the visible pixels, weighted by alpha.
std::array<double, 3> MeanColour(const Pixmap& p) {
    std::array<double, 3> sum{0, 0, 0};
    double weight = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* q = p.At(x, y);
            // Weighting by alpha keeps the colour stored in clear pixels out of the mean: a pixel
            // of 200 at alpha 255 beside one of 90 at alpha 0 averages 200, not 145.
            for (int c = 0; c < 3; ++c)
                sum[c] += q[c] * q[3];
            weight += q[3];
        }
    // A fully clear picture has weight 0 and would divide by zero; the floor of 1 makes its mean
    // black. One visible pixel already weighs at least 1, so the floor does not alter other
    // results.
    for (double& v : sum)
        v /= std::max(weight, 1.0);
    return sum;
}

// Straight-line distance in RGB, from 0 for equal colours to about 441 between black and white;
// the thresholds in the tests below are on this scale.
double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace

TEST(Art, EveryGeneratorFillsExactlyTheRequestedSizeAndIsRepeatable) {
    // The uneven sizes show whether width and height are mixed up: at 7 by 5 a square picture must
    // come back 7 by 7, but a panel 7 by 5.
    const std::vector<std::pair<int, int>> sizes = {{1, 1}, {7, 5}, {46, 46}, {120, 64}};
    for (const Generator& g : AllGenerators())
        for (auto [w, h] : sizes) {
            SCOPED_TRACE(g.name + " at " + std::to_string(w) + "x" + std::to_string(h));
            const Pixmap p = g.draw(w, h);
            // Square generators take the width as their size.
            const bool isSquare = g.name != "queue" && g.name != "panel" && g.name.rfind("button", 0) != 0 &&
                                  g.name.rfind("badge", 0) != 0;
            ASSERT_EQ(p.width, w);
            ASSERT_EQ(p.height, isSquare ? w : h);
            ASSERT_TRUE(p.Valid());
            // The two smallest sizes are checked for dimensions and validity alone, as so few
            // pixels say little about the drawing.
            if (w >= 46) {
                int visible = 0;
                for (int y = 0; y < p.height; ++y)
                    for (int x = 0; x < p.width; ++x)
                        visible += Alpha(p, x, y) > 0;
                // At least a fiftieth of the area must show: 46 by 46 is 2116 pixels, 2116 / 50
                // gives 42, so 43 visible pixels pass.
                EXPECT_GT(visible, p.width * p.height / 50) << "nothing drawn";
                EXPECT_EQ(p.rgba, g.draw(w, h).rgba)
                    << "a cached picture must not depend on when it was drawn";
            }
        }
}

TEST(Art, ZeroAndNegativeSizesGiveAnEmptyPicture) {
    for (const Generator& g : AllGenerators()) {
        SCOPED_TRACE(g.name);
        for (int s : {0, -3}) {
            // Both kinds of generator get the same bad size for width and height, and must answer
            // with an empty but valid picture.
            const Pixmap p = g.draw(s, s);
            EXPECT_TRUE(p.Valid());
            EXPECT_TRUE(p.rgba.empty());
        }
    }
}

TEST(Art, MarblesAndNestsOfDifferentColoursAreWellApart) {
    for (int size : {46, 120}) {
        std::vector<std::array<double, 3>> marbles, nests;
        for (int c = ItemConstants::MARBLE_RED; c <= ItemConstants::MARBLE_PINK; ++c) {
            marbles.push_back(MeanColour(DrawMarble(c, size)));
            // Turns the marble code into its nest code, 44 - 41 + 1 = 4 for blue, so index i means
            // the same colour in both lists.
            nests.push_back(MeanColour(DrawNest(c - ItemConstants::MARBLE_RED + 1, size)));
        }
        // Starting k at i + 1 compares each pair once and keeps a colour from being measured
        // against itself.
        for (size_t i = 0; i < marbles.size(); ++i)
            for (size_t k = i + 1; k < marbles.size(); ++k) {
                EXPECT_GT(Distance(marbles[i], marbles[k]), 40)
                    << "marbles " << i << " and " << k << " at " << size;
                EXPECT_GT(Distance(nests[i], nests[k]), 25)
                    << "nests " << i << " and " << k << " at " << size;
            }
    }
}

TEST(Art, MarbleAndNestCodesOfOneColourShareAStyle) {
    for (int n = ItemConstants::NEST_RED; n <= ItemConstants::NEST_PINK; ++n) {
        const MarbleStyle& nest = MarbleStyle::For(n);
        const MarbleStyle& marble = MarbleStyle::For(n + 40);
        EXPECT_EQ(nest.base, marble.base);
        EXPECT_EQ(nest.symbol, marble.symbol);
        // Symbols must differ as well as colours; comparing with the later codes covers every pair
        // by the end of the outer loop.
        for (int m = n + 1; m <= ItemConstants::NEST_PINK; ++m)
            EXPECT_NE(nest.symbol, MarbleStyle::For(m).symbol);
    }
    EXPECT_FALSE(MarbleStyle::IsKnown(0));
    EXPECT_FALSE(MarbleStyle::IsKnown(48));
    EXPECT_EQ(DrawMarble(99, 46).width, 46);  // an unknown code still draws a neutral marble
}

TEST(Art, RoundPiecesLeaveTheirCornersClear) {
    for (int size : {46, 120}) {
        const std::vector<Pixmap> round = {DrawMarble(ItemConstants::MARBLE_BLUE, size),
                                           DrawNest(ItemConstants::NEST_BLUE, size), DrawWormHole(size),
                                           DrawSpark(size)};
        for (const Pixmap& p : round) {
            const int e = size - 1;
            EXPECT_EQ(Alpha(p, 0, 0), 0);
            EXPECT_EQ(Alpha(p, e, 0), 0);
            EXPECT_EQ(Alpha(p, 0, e), 0);
            EXPECT_EQ(Alpha(p, e, e), 0);
        }
        // The middle of a marble is solid.
        EXPECT_EQ(Alpha(DrawMarble(ItemConstants::MARBLE_RED, size), size / 2, size / 2), 255);
    }
}

TEST(Art, EveryMirrorKindHasAPicture) {
    EXPECT_TRUE(MirrorKindsWithoutArt().empty());
    EXPECT_EQ(DrawMirror(ItemConstants::MIRROR_STATIC + MIRROR_KIND_COUNT, 60).width, 0)
        << "no kind, no picture";
}

TEST(Art, MirrorsLieOnTheTopLeftToBottomRightDiagonal) {
    const int s = 60;
    for (const MirrorKind& kind : MIRROR_KINDS) {
        SCOPED_TRACE(kind.code);
        const Pixmap p = DrawMirror(kind.code, s);
        // Along the drawn diagonal there is mirror; towards the other two corners there is none.
        int onDiagonal = 0;
        // With s at 60 this samples the 30 pixels from 15 to 44, of which more than 20 must be
        // visible, so a mirror may have some gaps.
        for (int i = s / 4; i < s * 3 / 4; ++i)
            onDiagonal += Alpha(p, i, i) > 0;
        EXPECT_GT(onDiagonal, s / 3);
        EXPECT_EQ(Alpha(p, s - 4, 3), 0) << "top-right corner";
        EXPECT_EQ(Alpha(p, 3, s - 4), 0) << "bottom-left corner";
    }
}

TEST(Art, BoardRingCellsDifferFromTheInnerFieldAndCornersFromSlots) {
    const int cell = 46;
    const Pixmap board = DrawBoard(cell * 10);
    auto cellColour = [&](int col, int row) {
        // Copies one cell out of the 460-pixel board, all four channels, so that its mean is not
        // mixed with its neighbours.
        Pixmap c = Pixmap::Blank(cell, cell);
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                for (int k = 0; k < 4; ++k)
                    c.At(x, y)[k] = board.At(col * cell + x, row * cell + y)[k];
        return MeanColour(c);
    };
    EXPECT_GT(Distance(cellColour(0, 4), cellColour(4, 4)), 12) << "a ring slot reads unlike a field cell";
    EXPECT_GT(Distance(cellColour(0, 0), cellColour(0, 4)), 8) << "a corner reads unlike a slot";
    // Cells on opposite sides of the ring are compared, so shading that drifts across the board
    // would show up here.
    EXPECT_LT(Distance(cellColour(0, 4), cellColour(9, 5)), 3) << "all slots look alike";
}

TEST(Art, TintablePicturesAreWhite) {
    std::vector<Pixmap> tintable = {DrawMarkerV(46), DrawMarkerH(46), DrawSpark(46), DrawGlowOrb(46)};
    for (int i = 0; i < ICON_COUNT; ++i)
        tintable.push_back(DrawIcon(static_cast<Icon>(i), 46));
    for (const Pixmap& p : tintable)
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint8_t* q = p.At(x, y);
                // The colour of a clear pixel is not seen, so it is free to be anything; faint
                // edge pixels must still be pure white or they would darken a tint.
                if (q[3] == 0) continue;
                // ASSERT ends the test at the first wrong pixel instead of reporting thousands.
                ASSERT_EQ(q[0], 255);
                ASSERT_EQ(q[1], 255);
                ASSERT_EQ(q[2], 255);
            }
}
