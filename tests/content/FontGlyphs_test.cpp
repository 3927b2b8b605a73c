// The browser page's fonts keep only the glyphs of web/font-glyphs.txt. Every text the game shows is
// built from the sources' string literals (captions, popups, level names) and numbers, so each
// character of those literals must be in the list, and the fonts the build ships must hold each glyph
// of the list (in the browser build's tests, the subset fonts themselves).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The code points of a list in pyftsubset's --unicodes-file form: "U+0020-007E" or "U+00D7" items,
// anything after '#' a comment.
std::set<char32_t> ParseGlyphList(const std::string& text) {
    std::set<char32_t> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream items(line.substr(0, line.find('#')));
        for (std::string item; items >> item;) {
            if (item.rfind("U+", 0) == 0) item = item.substr(2);
            const size_t dash = item.find('-');
            const auto first = static_cast<char32_t>(std::stoul(item.substr(0, dash), nullptr, 16));
            const auto last = dash == std::string::npos
                                  ? first
                                  : static_cast<char32_t>(std::stoul(item.substr(dash + 1), nullptr, 16));
            for (char32_t c = first; c <= last; ++c)
                out.insert(c);
        }
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// The code points of UTF-8 bytes; a malformed sequence gives U+FFFD, which no list holds.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1f : extra == 2 ? b & 0x0f : b & 0x07;
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (next & 0xc0) == 0x80;
            c = (c << 6) | (next & 0x3f);
        }
        out.push_back(ok ? c : U'\uFFFD');
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

// The string literals of a C++ source with their escapes resolved, as the compiler makes their bytes;
// comments and character literals are passed over.
std::vector<std::string> StringLiterals(const std::string& src) {
    std::vector<std::string> out;
    for (size_t i = 0; i < src.size(); ++i) {
        if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            i = src.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (src[i] == '\'' || src[i] == '"') {
            const char quote = src[i];
            std::string bytes;
            for (++i; i < src.size() && src[i] != quote && src[i] != '\n'; ++i) {
                if (src[i] != '\\' || i + 1 >= src.size()) {
                    bytes += src[i];
                    continue;
                }
                const char e = src[++i];
                const auto hex = [&](size_t maxDigits) {
                    size_t n = 0;
                    while (n < maxDigits && i + 1 < src.size() &&
                           std::isxdigit(static_cast<unsigned char>(src[i + 1]))) {
                        ++i;
                        ++n;
                    }
                    return static_cast<uint32_t>(std::stoul(src.substr(i + 1 - n, n), nullptr, 16));
                };
                if (e == 'x')
                    bytes += static_cast<char>(hex(2));
                else if (e == 'u')
                    AppendUtf8(bytes, hex(4));
                else if (e == 'U')
                    AppendUtf8(bytes, hex(8));
                else if (e == 'n')
                    bytes += '\n';
                else if (e == 't')
                    bytes += '\t';
                else if (e >= '0' && e <= '7')
                    bytes += static_cast<char>(e - '0');
                else
                    bytes += e;
            }
            if (quote == '"') out.push_back(bytes);
        }
    }
    return out;
}

// Each printable character of the literals that the list lacks, with where it was met.
std::map<char32_t, std::string> Missing(const std::set<char32_t>& glyphs, const std::string& src,
                                        const std::string& where) {
    std::map<char32_t, std::string> missing;
    for (const std::string& literal : StringLiterals(src))
        for (char32_t c : DecodeUtf8(literal))
            if (c >= 0x20 && c != 0x7f && !glyphs.contains(c))
                missing.emplace(c, where + ": \"" + literal + "\"");
    return missing;
}

const std::set<char32_t>& PageGlyphs() {
    static const std::set<char32_t> glyphs =
        ParseGlyphList(ReadFile(fs::path(MARBLE_SOURCE_DIR) / "web/font-glyphs.txt"));
    return glyphs;
}

TEST(FontGlyphs, ScannerFindsEveryCharacterOutsideTheList) {
    const std::set<char32_t> ascii = ParseGlyphList("U+0020-007E  # printable\nU+00D7\n");
    struct Case {
        const char* source;
        std::set<char32_t> missing;
    };
    const Case cases[] = {
        {R"(Label("1\u00d7 fast\n\tgo");)", {}},
        {"Label(\"caf\xc3\xa9\");", {U'\u00e9'}},                                         // written in UTF-8
        {R"(a = "caf\u00e9" + std::string("\U0001F600");)", {U'\u00e9', U'\U0001F600'}},  // escaped
        {R"(s = "\xe2\x86\x92 next";)", {U'\u2192'}},  // byte escapes making one character
        {"// \xc3\xa9 in a comment\n/* \xc3\xa9 */ char c = '\"'; s = \"ok\";", {}},
        {R"(s = "say \"\u00e8\"";)", {U'\u00e8'}},  // an escaped quote does not end it
    };
    for (const Case& c : cases) {
        std::set<char32_t> got;
        for (const auto& [ch, where] : Missing(ascii, c.source, "case"))
            got.insert(ch);
        EXPECT_EQ(got, c.missing) << c.source;
    }
}

// Every string literal of the game's sources can be drawn with the page's fonts.
TEST(FontGlyphs, EveryTextOfTheSourcesIsInThePageFonts) {
    ASSERT_TRUE(PageGlyphs().contains(U'A'));
    int files = 0;
    for (const char* dir : {"app", "content", "screens", "flow", "board", "services", "audio", "progress",
                            "core", "rules", "savefile", "engine"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(MARBLE_SOURCE_DIR) / dir)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            const std::string rel = fs::relative(entry.path(), MARBLE_SOURCE_DIR).string();
            for (const auto& [ch, where] : Missing(PageGlyphs(), ReadFile(entry.path()), rel))
                ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(ch)
                              << " is not in web/font-glyphs.txt, met in " << where;
        }
    }
    EXPECT_GT(files, 100);  // the sources were found
}

// The fonts the build ships hold every glyph of the list; in the browser build, the subset fonts.
TEST(FontGlyphs, ShippedFontsHoldEveryGlyphOfTheList) {
#ifdef __EMSCRIPTEN__
    const fs::path dir = fs::path(MARBLE_BINARY_DIR) / "web-data/fonts";
#else
    const fs::path dir = fs::path(MARBLE_BINARY_DIR) / "assets/fonts";
#endif
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0) << TTF_GetError();
    for (const char* face : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        TTF_Font* font = TTF_OpenFont((dir / face).string().c_str(), 24);
        ASSERT_NE(font, nullptr) << (dir / face) << ": " << TTF_GetError();
        for (char32_t c : PageGlyphs())
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
                << face << " lacks U+" << std::hex << static_cast<uint32_t>(c);
        TTF_CloseFont(font);
    }
}

}  // namespace
