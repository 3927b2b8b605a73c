// picture-bake: draws the pictures of the first seconds after launch and writes them as the picture
// pack the game maps at start-up, so its first frames do not wait for the generators.
//   picture-bake OUTPUT [--size WxH] [--frames N]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/PictureBake.h"

int main(int argc, char** argv) {
    std::string out;
    int width = 540, height = 960, frames = 150;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::puts(
                "Usage: picture-bake OUTPUT [--size WxH] [--frames N]\n"
                "Plays the first N frames after launch (default 150: the splash and the home screen) at\n"
                "the window size WxH (default 540x960) and writes every picture drawn to OUTPUT.");
            return 0;
        }
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 64 || height < 64) {
                std::fprintf(stderr, "picture-bake: --size takes WxH\n");
                return 2;
            }
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
            if (frames < 1) {
                std::fprintf(stderr, "picture-bake: --frames takes a positive count\n");
                return 2;
            }
        } else if (out.empty() && !a.empty() && a[0] != '-') {
            out = a;
        } else {
            std::fprintf(stderr, "picture-bake: unknown argument '%s' (see --help)\n", a.c_str());
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "picture-bake: no output file (see --help)\n");
        return 2;
    }
    std::string error;
    if (!PictureBake::BakeLaunch(out, width, height, frames, &error)) {
        std::fprintf(stderr, "picture-bake: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
