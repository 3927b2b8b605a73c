// The packaged level that holds every piece kind, rendered after its first build's pop-in to
// test-output/board-showcase.png, so the board can be looked at; the picture must show every marble.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/AreaControl.h"
#include "board/InputControl.h"
#include "engine/render/Camera.h"
#include "engine/render/PngFile.h"
#include "support/GameScene.h"

namespace {
SDL_Color PixelAt(const Pixmap& p, Vec2 screen) {
    const uint8_t* px = p.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
    return {px[0], px[1], px[2], px[3]};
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
    Pixmap shot;
    std::string error;
    ASSERT_TRUE(PngFile::Read(path, &shot, &error)) << error;
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 960);
    EXPECT_TRUE(shot.rgba == scene.Headless().Pixels()) << "the file does not hold the rendered picture";

    // An empty inner cell shows the bare board; every marble stands out from it.
    const Camera* cam = Camera::Main();
    const SDL_Color board = PixelAt(shot, cam->WorldToScreenPoint(scene.CellCentre({1, 8})));
    for (GameObject* marble : scene.RowMarbles())
        EXPECT_GT(ColourDistance(PixelAt(shot, cam->WorldToScreenPoint(marble->transform.Position())), board),
                  60)
            << marble->name << " is not visible";
}
