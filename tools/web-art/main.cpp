// web-art: the pictures of the browser page, drawn by the game's own art code: the app icons of the
// web app manifest (a marble on the home background, plain and with the safe zone of a maskable icon)
// and the browser tab's icon (favicon.ico, a 32 px PNG in an icon file), and the page's backdrop beside
// the portrait column of a wide screen.
//   web-art OUTPUT-DIR
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/MenuSceneKit.h"
#include "content/art/BoardArt.h"
#include "core/Constants.h"

namespace {
// The icon: the home background under a marble filling `share` of the side.
Pixmap Icon(int size, float share) {
    Pixmap p = MenuKit::BackgroundPicture(MenuKit::Theme::HOME, size, size);
    const int marble = static_cast<int>(size * share);
    p.BlendOver(DrawMarble(ItemConstants::MARBLE_BLUE, marble), (size - marble) / 2, (size - marble) / 2);
    return p;
}

// An icon file holding one PNG picture of `size` pixels, as every browser reads it.
bool WriteIco(const std::string& pngPath, const std::string& icoPath, int size) {
    std::ifstream in(pngPath, std::ios::binary);
    const std::vector<char> png((std::istreambuf_iterator<char>(in)), {});
    if (png.empty()) return false;
    const auto le16 = [](std::vector<char>& v, uint32_t x) {
        v.push_back(static_cast<char>(x & 0xff));
        v.push_back(static_cast<char>((x >> 8) & 0xff));
    };
    std::vector<char> ico;
    for (uint32_t word : {0u, 1u, 1u})  // reserved, type icon, one image
        le16(ico, word);
    ico.push_back(static_cast<char>(size));
    ico.push_back(static_cast<char>(size));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    le16(ico, 1);   // colour planes
    le16(ico, 32);  // bits per pixel
    const auto bytes = static_cast<uint32_t>(png.size()), offset = 6u + 16u;
    le16(ico, bytes & 0xffff);
    le16(ico, bytes >> 16);
    le16(ico, offset);
    le16(ico, 0);
    ico.insert(ico.end(), png.begin(), png.end());
    std::ofstream out(icoPath, std::ios::binary);
    out.write(ico.data(), static_cast<std::streamsize>(ico.size()));
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).starts_with("-")) {
        std::puts(
            "Usage: web-art OUTPUT-DIR\nWrites icon-192.png, icon-512.png, icon-maskable-512.png, "
            "favicon.ico and background.png.");
        return argc == 2 ? 0 : 2;
    }
    const std::string dir = argv[1];
    struct Out {
        const char* name;
        Pixmap picture;
    };
    // The backdrop is soft light only: small, and scaled up by the page.
    const Out outs[] = {{"icon-192.png", Icon(192, 0.9f)},
                        {"icon-512.png", Icon(512, 0.9f)},
                        {"icon-maskable-512.png", Icon(512, 0.66f)},
                        {"favicon-32.png", Icon(32, 0.9f)},
                        {"background.png", MenuKit::BackgroundPicture(MenuKit::Theme::HOME, 480, 300)}};
    for (const Out& o : outs)
        if (!o.picture.SavePng(dir + "/" + o.name)) {
            std::fprintf(stderr, "web-art: cannot write %s/%s\n", dir.c_str(), o.name);
            return 1;
        }
    if (!WriteIco(dir + "/favicon-32.png", dir + "/favicon.ico", 32)) {
        std::fprintf(stderr, "web-art: cannot write %s/favicon.ico\n", dir.c_str());
        return 1;
    }
    return 0;
}
