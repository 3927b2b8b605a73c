#pragma once
// Rich text (<size=N>, <color=#rrggbb[aa]>, <b>; "\n" breaks lines) laid out in a box as runs, each run a
// texture of its glyphs in its colour (and outline) rendered with SDL_ttf at a whole pixel size.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

class TextureCache;
struct TextureEntry;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float px = 0;         // the base size in pixels
    float unitScale = 1;  // pixels per unit of <size=N>
    Color color = Color::White();
    TextAlign align = TextAlign::Center;
    TextVAlign verticalAlign = TextVAlign::Middle;
    bool bold = true;
    Color outline = Color::Clear();  // alpha 0: none
    float lineSpacing = 1;
    // Keep the text inside its box: too large, it shrinks in whole-pixel steps down to minFit of its
    // size; still too large, each line too wide breaks once, at the space that balances its two halves,
    // and the text shrinks again as far as it must.
    bool fit = false;
    float minFit = 0.6f;
};

class TextLayout {
public:
    // One run of uniform style as the markup gives it.
    struct Run {
        std::string text;
        float size;  // relative to the base size
        Color color;
        bool hasColor;
        bool bold;
    };
    // A run's texture placed with its top-left corner at (x, y) in screen pixels.
    struct Placed {
        const TextureEntry* texture;
        float x, y;
        float alpha;
    };

    TextLayout(TextureCache& cache, std::string fontDir);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The lines of `text`, each a list of runs.
    static std::vector<std::vector<Run>> Parse(const std::string& text);
    // The text as it reads on the screen: markup left out, lines joined by "\n".
    static std::string PlainText(const std::string& text);
    // The runs of `text` aligned inside `box` (top-left origin); none for empty or invisible text, and
    // none of those whose pictures the frame's budget leaves to later frames.
    std::vector<Placed> Layout(const std::string& text, Rect box, const TextStyle& style);
    // What Layout draws, outlines included, as one rect; zero-sized at the box's centre when nothing is.
    Rect Bounds(const std::string& text, Rect box, const TextStyle& style);
    // The size of plain text in pixels.
    Vec2 Measure(const std::string& text, float pixelSize, bool bold);

private:
    using Lines = std::vector<std::vector<Run>>;
    // A run's picture (none while it waits for a later frame; measuring, only its size) at its place:
    // x, y, w, h span the outline too.
    struct Piece {
        const TextureEntry* texture;
        Rect rect;
        float alpha;
    };
    // The lines of text as drawn (a fitted text's broken ones) and the factor on the style's sizes.
    struct Fitted {
        Lines lines;
        float scale = 1;
    };

    std::vector<Piece> Arrange(const Lines& lines, Rect box, const TextStyle& style, bool render);
    // `withinBudget`: a new fit, the costly part of a text's first frame (each size tried sets the face
    // up anew), is made only while the frame's budget for new pictures lasts (none otherwise) and goes
    // to it.
    const Fitted* Fit(const std::string& text, Rect box, const TextStyle& style, bool withinBudget);
    Rect MeasuredBounds(const Lines& lines, Rect box, const TextStyle& style, float scale);
    Lines Wrap(const Lines& lines, float width, const TextStyle& style, float scale);
    Vec2 RunSize(const std::string& text, int px, bool bold);
    const TextureEntry* RunTexture(const std::string& text, int px, bool bold, Color color, Color outline,
                                   int outlinePx);
    void* Font(int px, bool bold);

    TextureCache& cache;
    std::string fontDir;
    void* faces[2] = {nullptr, nullptr};  // regular, bold; each at the size last asked for
    int facePx[2] = {0, 0};
    bool opened[2] = {false, false};                 // a face that failed to open is not tried again
    std::unordered_map<std::string, Fitted> fitted;  // by text, box size and style
    Fitted unfitted;
    bool ttfReady = false;
};
