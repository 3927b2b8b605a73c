// The packaged level that holds every piece kind, rendered after its first build's pop-in to
// test-output/board-showcase.png, so the board can be looked at; the picture must show every marble.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "engine/render/Camera.h"
#include "support/GameScene.h"

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SDL_Color PixelAt(SDL_Surface* s, Vec2 screen) {
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_Color c;
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

int ColourDistance(SDL_Color a, SDL_Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
}  // namespace

TEST(BoardShowcaseScene, EveryPieceKindAfterThePopIn) {
    GameScene scene;
    ASSERT_TRUE(scene.UsePackagedLevel(ElementTypes::STONE, 1));
    scene.Input().IsDisable = true;
    scene.Build(true);
    ASSERT_EQ(scene.Area().TOTAL_MARBLE, 8);

    const std::string path = TestOutputPath("board-showcase.png");
    ASSERT_TRUE(scene.Headless().Screenshot(path));
    SurfacePtr shot(IMG_Load(path.c_str()), SDL_FreeSurface);
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);

    // An empty inner cell shows the bare board; every marble stands out from it.
    const Camera* cam = Camera::Main();
    const SDL_Color board = PixelAt(shot.get(), cam->WorldToScreenPoint(scene.CellCentre({1, 8})));
    for (GameObject* marble : scene.RowMarbles())
        EXPECT_GT(
            ColourDistance(PixelAt(shot.get(), cam->WorldToScreenPoint(marble->transform.Position())), board),
            60)
            << marble->name << " is not visible";
}
