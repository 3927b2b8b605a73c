// Fitting text into its box: what fits is left alone; a text slightly too wide shrinks on one line; one
// far too wide breaks at a space into two balanced lines; a word with nowhere to break shrinks past the
// floor; <size=N> runs shrink with the rest. The drawn bounds stay inside the box in every case.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/TextLayout.h"
#include "support/HeadlessRuntime.h"

namespace {
bool Inside(const Rect& in, const Rect& box) {
    return in.x >= box.x && in.y >= box.y && in.x + in.w <= box.x + box.w && in.y + in.h <= box.y + box.h;
}

TextStyle Style(float px, bool fit) {
    TextStyle s;
    s.px = px;
    s.unitScale = px / 40;  // <size=40> is the base size
    s.fit = fit;
    s.outline = Color{0, 0, 0, 0.5f};
    return s;
}

struct FitCase {
    const char* what;
    std::string text;
    float boxWidth;
    int lines;        // lines of the fitted text
    bool shrunk;      // drawn smaller than the style asks
    bool belowFloor;  // smaller than minFit of the size
};

class TextFit : public ::testing::TestWithParam<FitCase> {
protected:
    HeadlessRuntime headless;
    TextLayout& text() { return headless.runtime().Renderer().Text(); }
};

TEST_P(TextFit, StaysInsideItsBox) {
    const FitCase& c = GetParam();
    const Rect box{13.5f, 20.25f, c.boxWidth, 60};
    const Rect fitted = text().Bounds(c.text, box, Style(40, true));
    const Rect natural = text().Bounds(c.text, box, Style(40, false));
    EXPECT_TRUE(Inside(fitted, box)) << c.what << ": " << fitted.x << "," << fitted.y << " " << fitted.w
                                     << "x" << fitted.h;
    if (c.lines == 1) {
        // Shrunk on one line, it keeps its proportions.
        EXPECT_NEAR(fitted.h / natural.h, fitted.w / natural.w, 0.15f) << c.what << " stays on one line";
    } else {
        EXPECT_LT(fitted.w, natural.w * 0.7f) << c.what << " breaks into two lines";
    }
    if (!c.shrunk) {
        EXPECT_EQ(fitted.w, natural.w) << c.what;
        EXPECT_EQ(fitted.h, natural.h) << c.what;
    } else {
        EXPECT_LT(fitted.w, natural.w) << c.what;
    }
    if (c.belowFloor) {
        EXPECT_LT(fitted.h, natural.h * 0.6f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFit,
    ::testing::Values(FitCase{"fits", "PLAY", 300, 1, false, false},
                      FitCase{"slightly wide", "CONTINUE", 200, 1, true, false},
                      FitCase{"far too wide", "YOU CAN NEVER SOLVE!", 260, 2, true, false},
                      FitCase{"one long word", "IMPOSSIBLEIMPOSSIBLE", 200, 1, true, true},
                      FitCase{"sized run", "<size=70>KORVATH'S STONE", 420, 1, true, false}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::to_string(p.index); });

TEST(TextFitBreak, BreaksAtTheSpaceThatBalancesTheLines) {
    HeadlessRuntime headless;
    TextLayout& text = headless.runtime().Renderer().Text();
    const Rect box{0, 0, 260, 120};
    // Broken after "THIS IS", the first line would be the shorter by far; after "FOR" they are nearer.
    const Rect fitted = text.Bounds("THIS IS FOR YOU: 2+2=?", box, Style(40, true));
    const Rect left = text.Bounds("THIS IS FOR", box, Style(40, false));
    const Rect right = text.Bounds("YOU: 2+2=?", box, Style(40, false));
    EXPECT_TRUE(Inside(fitted, box));
    EXPECT_LT(fitted.w, std::max(left.w, right.w) + 1) << "as wide as its longer half, at most";
}
}  // namespace

namespace {
TEST(TextFitAlign, TextAlignedToAnEdgeKeepsItsOutlineInside) {
    HeadlessRuntime headless;
    TextLayout& text = headless.runtime().Renderer().Text();
    const Rect box{10, 6, 180, 60};  // on whole pixels: unfitted text may round half a pixel out
    for (TextAlign align : {TextAlign::Left, TextAlign::Right})
        for (bool fit : {false, true}) {
            TextStyle style = Style(40, fit);
            style.align = align;
            const std::string s = fit ? "CONTINUE" : "OK";  // too wide for the box, or well inside it
            EXPECT_TRUE(Inside(text.Bounds(s, box, style), box)) << s;
        }
}
}  // namespace

TEST(PlainText, LeavesTheMarkupOutAndKeepsTheLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"<size=70>KORVATH'S STONE", "KORVATH'S STONE"},
        {"<b>LEVEL</b> <color=#ffd24a>04</color>", "LEVEL 04"},
        {"TWO\n<size=40>LINES</size>", "TWO\nLINES"},
    };
    for (const auto& [marked, plain] : cases)
        EXPECT_EQ(TextLayout::PlainText(marked), plain) << marked;
}
