// art-preview: writes contact sheets of every sprite the game draws, at two cell sizes, and a mock
// board holding every piece kind, so the art can be judged in context.
//   art-preview [output-dir]     (default: the current directory)
#include <SDL.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "content/art/BoardArt.h"
#include "content/art/UiArt.h"
#include "core/Constants.h"
#include "core/Enums.h"
#include "engine/Math.h"
#include "engine/render/Pixmap.h"
#include "rules/MirrorKinds.h"

namespace {

// One picture of a sheet: its caption and its generator.
struct Entry {
    // An entry is drawn later and at several cell sizes, so it stores a function to call and no
    // finished picture.
    std::string name;
    std::function<Pixmap(int)> draw;  // at a cell size in pixels
};

// A caption in the preview's own small type; empty when the font is missing.
Pixmap Caption(const std::string& text, int px) {
    // The function statics start the font library and open the font once, on the first call. The
    // px of that first call therefore fixes the size for the whole run; Sheet passes the same 11
    // each time.
    static bool ready = TTF_Init() == 0;
    static TTF_Font* font =
        ready ? TTF_OpenFont(MARBLE_DEFAULT_ASSET_DIR "/fonts/DejaVuSans.ttf", px) : nullptr;
    if (!font || text.empty()) return Pixmap::Blank(0, 0);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{170, 184, 210, 255});
    if (!s) return Pixmap::Blank(0, 0);
    // RGBA32 puts the bytes in the order red, green, blue, alpha on either byte order, which is
    // the four-byte layout the row copy below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return Pixmap::Blank(0, 0);
    Pixmap p = Pixmap::Blank(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad its rows, so the source advances by pitch, while only width * 4 bytes of
        // each row are copied.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<size_t>(rgba->w) * 4, p.At(0, y));
    }
    SDL_FreeSurface(rgba);
    return p;
}

// An opaque vertical gradient, from (22, 28, 48) in the top row to (8, 11, 22) in the bottom one.
Pixmap Backdrop(int w, int h) {
    Pixmap p = Pixmap::Blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = p.At(x, y);
            // The lower limit of 1 keeps a picture one row high from dividing by zero.
            const float t = static_cast<float>(y) / std::max(h - 1, 1);
            q[0] = static_cast<uint8_t>(Lerp(22, 8, t));
            q[1] = static_cast<uint8_t>(Lerp(28, 11, t));
            q[2] = static_cast<uint8_t>(Lerp(48, 22, t));
            q[3] = 255;
        }
    return p;
}

// Turns a picture a quarter turn counter-clockwise, as the engine shows orientation 1.
Pixmap TurnLeft(const Pixmap& src) {
    // Width and height change places, since the turned picture lies on its side.
    Pixmap out = Pixmap::Blank(src.height, src.width);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            const uint8_t* s = src.At(x, y);
            // The source's right-hand column becomes the top row. In a picture 46 wide, the top
            // right pixel (45, 0) lands at (0, 0) and the top left pixel (0, 0) at (0, 45).
            uint8_t* d = out.At(y, src.width - 1 - x);
            for (int c = 0; c < 4; ++c)
                d[c] = s[c];
        }
    return out;
}

// Multiplies each channel by the matching part of the colour, so white art takes the tint and
// black stays black. The picture comes in by value, so the caller's copy is untouched. Factors
// must lie between 0 and 1 to fit a byte; the result is cut, not rounded, so an alpha of 255 times
// 0.85 gives 216.
Pixmap Tinted(Pixmap p, Color c) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* q = p.At(x, y);
            q[0] = static_cast<uint8_t>(q[0] * c.r);
            q[1] = static_cast<uint8_t>(q[1] * c.g);
            q[2] = static_cast<uint8_t>(q[2] * c.b);
            q[3] = static_cast<uint8_t>(q[3] * c.a);
        }
    return p;
}

// The lambdas capture their code by value because they are called after the loop that made them
// has ended. The loops need the colour codes to be consecutive from red to pink.
std::vector<Entry> BoardEntries() {
    std::vector<Entry> e;
    e.push_back({"slot", [](int s) { return DrawSlot(s); }});
    for (int code = ItemConstants::MARBLE_RED; code <= ItemConstants::MARBLE_PINK; ++code)
        e.push_back({"marble " + std::to_string(code), [code](int s) { return DrawMarble(code, s); }});
    for (int code = ItemConstants::NEST_RED; code <= ItemConstants::NEST_PINK; ++code)
        e.push_back({"nest " + std::to_string(code), [code](int s) { return DrawNest(code, s); }});
    for (const MirrorKind& kind : MIRROR_KINDS)
        e.push_back({std::string(kind.name), [code = kind.code](int s) { return DrawMirror(code, s); }});
    e.push_back({"wall", [](int s) { return DrawWall(s); }});
    e.push_back({"worm hole", [](int s) { return DrawWormHole(s, 0); }});
    e.push_back({"worm hole 1", [](int s) { return DrawWormHole(s, 1); }});
    e.push_back({"spark", [](int s) { return DrawSpark(s); }});
    // The pill is wider than it is high: 34 x 23 at a cell of 46, and 90 x 60 at 120.
    e.push_back({"queue pill", [](int s) { return DrawQueueLabel(s * 3 / 4, s / 2); }});
    e.push_back({"marker V", [](int s) { return DrawMarkerV(s); }});
    e.push_back({"marker H", [](int s) { return DrawMarkerH(s); }});
    return e;
}

// The captions for icons, difficulties and level states are matched to their enums by position
// alone, so a reordered enum would put wrong names under the pictures.
std::vector<Entry> UiEntries() {
    std::vector<Entry> e;
    e.push_back({"button", [](int s) { return DrawButton(s * 3, s, false); }});
    e.push_back({"button lit", [](int s) { return DrawButton(s * 3, s, true); }});
    // Keep one name for each icon, in enum order. A name too few would leave a null pointer here,
    // which cannot be turned into the entry's string.
    const char* icons[ICON_COUNT] = {"play", "restart", "hint", "solution", "back", "sound on", "sound off",
                                     "lock", "check",   "skip", "info",     "star", "share",    "calendar"};
    for (int i = 0; i < ICON_COUNT; ++i)
        e.push_back({icons[i], [i](int s) { return DrawIcon(static_cast<Icon>(i), s); }});
    for (int i = 0; i < ELEMENT_TYPES_COUNT; ++i)
        e.push_back({ElementName(static_cast<ElementTypes>(i)),
                     [i](int s) { return DrawElementIcon(static_cast<ElementTypes>(i), s); }});
    e.push_back({"hand", [](int s) { return DrawPointingHand(s); }});
    const char* levels[3] = {"EASY", "NORMAL", "HARD"};
    for (int i = 0; i < 3; ++i)
        e.push_back({levels[i], [i](int s) {
                         // The whole-number sizes are 92 x 30 at a cell of 46, and 240 x 80 at
                         // 120.
                         return DrawDifficultyBadge(static_cast<Difficulty>(i), s * 2, s * 2 / 3);
                     }});
    e.push_back({"panel", [](int s) { return DrawPanel(s * 3, s * 2); }});
    const char* statuses[4] = {"locked", "current", "completed", "skipped"};
    for (int i = 0; i < 4; ++i)
        e.push_back({statuses[i], [i](int s) { return DrawLevelButton(static_cast<LevelStatus>(i), s); }});
    e.push_back({"glow orb", [](int s) { return DrawGlowOrb(s); }});
    return e;
}

// Lays the entries out in rows on a dark backdrop, each with its name underneath.
Pixmap Sheet(const std::vector<Entry>& entries, int cell, int columnsWidth) {
    // The gap grows with the cell: 17 px at 46 and 36 px at 120.
    const int pad = cell / 4 + 6;
    const int captionPx = 11;
    // Everything is drawn and placed before the sheet exists, because its height is known only
    // once the last row is filled. The vectors pics, captions and at share one index.
    std::vector<Pixmap> pics, captions;
    for (const Entry& e : entries) {
        pics.push_back(e.draw(cell));
        captions.push_back(Caption(e.name, captionPx));
    }
    int x = pad, y = pad, rowH = 0, maxW = 0;
    std::vector<std::pair<int, int>> at;
    for (size_t i = 0; i < pics.size(); ++i) {
        // A column is as wide as the wider of picture and caption, so long names do not run into
        // their neighbours.
        const int w = std::max(pics[i].width, captions[i].width);
        // Wraps when the entry and its right-hand gap would pass the edge. With a limit of 620 and
        // columns 46 wide, x moves on by 63 from 17, so nine fit and the tenth wraps. The test x >
        // pad keeps an entry wider than the sheet from leaving an empty row before it.
        if (x + w + pad > columnsWidth && x > pad) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        at.push_back({x, y});
        x += w + pad;
        rowH = std::max(rowH, pics[i].height + captions[i].height + 2);
        // An entry too wide for the limit still counts here, and the sheet is widened to hold it.
        maxW = std::max(maxW, x);
    }
    Pixmap sheet = Backdrop(std::max(maxW, columnsWidth), y + rowH + pad);
    for (size_t i = 0; i < pics.size(); ++i) {
        const int w = std::max(pics[i].width, captions[i].width);
        sheet.BlendOver(pics[i], at[i].first + (w - pics[i].width) / 2, at[i].second);
        sheet.BlendOver(captions[i], at[i].first + (w - captions[i].width) / 2,
                        at[i].second + pics[i].height + 2);
    }
    return sheet;
}

// A 10 x 10 board at 46 px cells with every piece kind, a few marbles, the marble row and a marker.
Pixmap MockBoard() {
    // The board is 460 px square, which makes the picture 500 x 612 with the margins and the room
    // for the marble row.
    const int cell = 46, board = cell * 10, margin = 20;
    Pixmap out = Backdrop(board + margin * 2, board + margin * 3 + cell * 2);
    out.BlendOver(DrawBoard(board), margin, margin);
    // Picture rows run downwards, so y is flipped: (0, 6) starts at pixel (20, 158), three cells
    // below the board's top. A picture smaller than a cell is centred in it.
    auto put = [&](const Pixmap& p, int x, int y) {  // board index: x column, y row from the bottom
        out.BlendOver(p, margin + x * cell + (cell - p.width) / 2,
                      margin + (9 - y) * cell + (cell - p.height) / 2);
    };
    using namespace ItemConstants;
    put(DrawNest(NEST_RED, cell), 0, 6);
    put(DrawNest(NEST_BLUE, cell), 5, 0);
    put(DrawNest(NEST_YELLOW, cell), 9, 3);
    put(DrawNest(NEST_GREEN, cell), 3, 9);
    put(DrawNest(NEST_TURQ, cell), 9, 7);
    put(DrawNest(NEST_BROWN, cell), 0, 2);
    put(DrawNest(NEST_PINK, cell), 7, 0);
    put(DrawWall(cell), 2, 0);
    put(DrawWall(cell), 9, 5);
    put(DrawWall(cell), 6, 9);
    put(DrawMirror(MIRROR_STATIC, cell), 5, 5);
    put(TurnLeft(DrawMirror(MIRROR_STATIC, cell)), 2, 6);
    put(DrawMirror(MIRROR_ROTATE, cell), 3, 3);
    put(TurnLeft(DrawMirror(MIRROR_ROTATE, cell)), 7, 6);
    put(DrawMirror(MIRROR_TERMINATE, cell), 6, 2);
    put(DrawMirror(MIRROR_MOVE, cell), 4, 7);
    put(TurnLeft(DrawMirror(MIRROR_MOVE, cell)), 1, 4);
    put(DrawMirror(MIRROR_TRANSPARENT, cell), 7, 3);
    put(TurnLeft(DrawMirror(MIRROR_TRANSPARENT, cell)), 2, 2);
    put(DrawWormHole(cell, 0), 4, 1);
    put(DrawWormHole(cell, 1), 8, 8);
    put(DrawMarble(MARBLE_BLUE, cell), 0, 5);
    put(DrawMarble(MARBLE_YELLOW, cell), 4, 9);
    put(DrawMarble(MARBLE_RED, cell), 9, 1);
    // The markers bypass put, so their rows count from the top. Row 4 here is y = 5 for put, the
    // cell of the blue marble, and the marker is blended over that marble.
    out.BlendOver(Tinted(DrawMarkerV(cell), Color::Hex(0x4F8BFF, 0.85f)), margin, margin + 4 * cell);
    out.BlendOver(Tinted(DrawMarkerH(cell), Color::Hex(0xFF5A4F, 0.85f)), margin + 8 * cell,
                  margin + 9 * cell);
    // The marble row under the board, with queue numbers on placed marbles.
    const int rowY = board + margin * 2;
    const int rowX = margin + cell;
    // The first four slots are filled with consecutive marble codes starting at green; the others
    // stay empty.
    for (int i = 0; i < AreaConstants::MARBLE_AREA_LENGHT; ++i) {
        out.BlendOver(DrawSlot(cell), rowX + i * cell, rowY);
        if (i < 4) out.BlendOver(DrawMarble(MARBLE_GREEN + i, cell), rowX + i * cell, rowY);
    }
    const Pixmap pill = DrawQueueLabel(cell / 2, cell / 3);
    // The pill sits on the top right corner of the blue marble's cell, 7 px above its upper edge.
    out.BlendOver(pill, margin + cell / 2, margin + 4 * cell - cell / 6);
    out.BlendOver(pill, margin + 4 * cell + cell / 2, margin - cell / 6 + cell / 6);
    // The half-size spark straddles the upper edge of the blue nest at (5, 0), centred across it.
    out.BlendOver(DrawSpark(cell / 2), margin + 5 * cell + cell / 4, margin + 9 * cell - cell / 4);
    return out;
}

// The mean time of one call in milliseconds. The steady clock does not jump when the system time
// is set; repeat must be above zero, as it divides the total.
double Millis(const std::function<void()>& fn, int repeat) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < repeat; ++i)
        fn();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / repeat;
}

}  // namespace

int main(int argc, char** argv) {
    // The directory gets its slash here, so file names can simply be appended; without an argument
    // the prefix is empty and the paths are relative.
    const std::string dir = argc > 1 ? std::string(argv[1]) + "/" : std::string();
    bool ok = true;
    for (int cell : {46, 120}) {
        const int width = cell == 46 ? 620 : 1500;
        // The &= does not short-circuit, so a failed save does not stop the later pictures from
        // being written; it only turns the exit status to 1.
        ok &= Sheet(BoardEntries(), cell, width)
                  .SavePng(dir + "preview-board-" + std::to_string(cell) + ".png");
        ok &= Sheet(UiEntries(), cell, width).SavePng(dir + "preview-ui-" + std::to_string(cell) + ".png");
    }
    ok &= MockBoard().SavePng(dir + "preview-mock-board.png");
    // Generator cost at 128 px, the budget being a few milliseconds each.
    double worst = 0;
    std::string worstName;
    for (const auto& list : {BoardEntries(), UiEntries()})
        for (const Entry& e : list) {
            // Only the generator is timed, without caption or layout. Here 128 is the cell size,
            // so a button is drawn 384 px wide.
            const double ms = Millis([&] { (void)e.draw(128); }, 3);
            if (ms > worst) {
                worst = ms;
                worstName = e.name;
            }
        }
    std::printf("slowest generator at 128 px: %s %.2f ms\n", worstName.c_str(), worst);
    return ok ? 0 : 1;
}
