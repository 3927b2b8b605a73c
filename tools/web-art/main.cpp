// web-art: the pictures of the browser page, drawn by the game's own art code: the app icons of the
// web app manifest (a marble on the home background, plain and with the safe zone of a maskable icon)
// and the page's backdrop beside the portrait column of a wide screen.
//   web-art OUTPUT-DIR
#include <cstdio>
#include <string>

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
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).starts_with("-")) {
        std::puts(
            "Usage: web-art OUTPUT-DIR\nWrites icon-192.png, icon-512.png, icon-maskable-512.png and "
            "background.png.");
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
                        {"background.png", MenuKit::BackgroundPicture(MenuKit::Theme::HOME, 480, 300)}};
    for (const Out& o : outs)
        if (!o.picture.SavePng(dir + "/" + o.name)) {
            std::fprintf(stderr, "web-art: cannot write %s/%s\n", dir.c_str(), o.name);
            return 1;
        }
    return 0;
}
