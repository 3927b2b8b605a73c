// The rasteriser the pictures are drawn with, and the pixel buffers it fills.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/render/Pixmap.h"
#include "engine/render/Raster.h"

// Shapes are filled into a small Raster and read back pixel by pixel, so each check compares
// coverage or colour with a number worked out by hand. The Raster tests go through Fill, Blur and
// PixelAt, which deals in floats with premultiplied colour. The Pixmap tests work on 8-bit RGBA
// bytes through At, and cover clipping, saving and resizing. Each test builds its own buffers, so
// none depends on another's order.
TEST(Raster, FilledAreaMatchesTheShapeArea) {
    Raster r(64, 64);
    // With a view of 64 across 64 pixels, the circle's 0.3 radius becomes 19.2 pixels, hence the
    // factor 64 in the expected area of about 1158.
    r.SetView(64);
    r.Fill(Sdf::Circle{{0.5f, 0.5f}, 0.3f}, Color::White());
    double area = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            area += r.PixelAt(x, y).a;
    const double expected = 3.14159265 * (0.3 * 64) * (0.3 * 64);
    EXPECT_NEAR(area, expected, expected * 0.005);
    // The edge is anti-aliased: some pixels are partly covered.
    int partial = 0;
    // Row 32 runs close to the centre and crosses the edge near x = 12.8 and x = 51.2, which gives
    // one partly covered pixel on each side.
    for (int x = 0; x < 64; ++x)
        partial += r.PixelAt(x, 32).a > 0.02f && r.PixelAt(x, 32).a < 0.98f;
    EXPECT_GE(partial, 2);
}

TEST(Raster, ConcavePolygonsAreFilledByTheEvenOddRule) {
    Raster r(40, 40);
    // An L shape: the notch at the top right stays empty.
    r.Fill(Sdf::Polygon({{0, 0}, {20, 0}, {20, 20}, {40, 20}, {40, 40}, {0, 40}}), Color::White());
    // The samples lie about ten pixels from the nearest edge, so anti-aliasing cannot touch them
    // and exact values can be asked for.
    EXPECT_FLOAT_EQ(r.PixelAt(10, 10).a, 1.0f);
    EXPECT_FLOAT_EQ(r.PixelAt(30, 30).a, 1.0f);
    EXPECT_FLOAT_EQ(r.PixelAt(30, 10).a, 0.0f);
}

TEST(Raster, BlendModes) {
    struct Case {
        Raster::Blend blend;
        // Straight alpha, unlike `expected`: half-transparent blue is {0, 0, 1, 0.5} here but {0,
        // 0, 0.5, 0.5} once premultiplied.
        Color painted;
        Color expected;  // premultiplied, over a half-covered red pixel
    };
    // The pixel underneath is (0.5, 0, 0, 0.5) premultiplied. OVER with half blue gives 0.5 * 0.5
    // = 0.25 red, 0.5 blue and 0.5 + 0.25 = 0.75 alpha. ATOP keeps the alpha underneath, so opaque
    // blue comes out as 0.5 blue at 0.5 alpha.
    const Case cases[] = {
        {Raster::Blend::OVER, {0, 0, 1, 1}, {0, 0, 1, 1}},
        {Raster::Blend::OVER, {0, 0, 1, 0.5f}, {0.25f, 0, 0.5f, 0.75f}},
        {Raster::Blend::ERASE, {0, 0, 0, 1}, {0, 0, 0, 0}},
        {Raster::Blend::ATOP, {0, 0, 1, 1}, {0, 0, 0.5f, 0.5f}},
        {Raster::Blend::ADD, {0, 0.5f, 0, 1}, {0.5f, 0.5f, 0, 1}},
    };
    for (const Case& c : cases) {
        // A fresh raster per case, or the blends would pile up on each other.
        Raster r(4, 4);
        r.Fill(Sdf::RoundRect{{2, 2}, {3, 3}}, Color{1, 0, 0, 0.5f});
        r.Fill(Sdf::RoundRect{{2, 2}, {3, 3}}, c.painted, 1, c.blend);
        const Color got = r.PixelAt(1, 1);
        EXPECT_NEAR(got.r, c.expected.r, 1e-4f) << static_cast<int>(c.blend);
        EXPECT_NEAR(got.g, c.expected.g, 1e-4f) << static_cast<int>(c.blend);
        EXPECT_NEAR(got.b, c.expected.b, 1e-4f) << static_cast<int>(c.blend);
        EXPECT_NEAR(got.a, c.expected.a, 1e-4f) << static_cast<int>(c.blend);
    }
}

TEST(Raster, BlurSpreadsButKeepsTheTotalCoverage) {
    Raster r(48, 48);
    r.Fill(Sdf::RoundRect{{24, 24}, {6, 6}}, Color::White());
    auto total = [&] {
        double sum = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                sum += r.PixelAt(x, y).a;
        return sum;
    };
    const double before = total();
    r.Blur(2.5f);
    // The square is far enough from the border for the blur to spill almost nothing outside, so
    // the sum may drift by 1% at most.
    EXPECT_NEAR(total(), before, before * 0.01);
    EXPECT_LT(r.PixelAt(24, 24).a, 1.0f);
    EXPECT_GT(r.PixelAt(24, 16).a, 0.0f);
}

TEST(Raster, GradientsReachTheirEndColoursAndFadeWithoutDarkening) {
    const Gradient g{{0, Color{1, 0, 0, 1}}, {1, Color{1, 0, 0, 0}}};
    EXPECT_EQ(g.At(0), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(g.At(1).a, 0.0f);
    // Half way: half transparent but still pure red, not a muddy dark red.
    EXPECT_NEAR(g.At(0.5f).a, 0.5f, 0.01f);
    // Blending premultiplied colours without dividing by alpha again would give 0.5 red here.
    EXPECT_NEAR(g.At(0.5f).r, 1.0f, 1e-4f);
}

// Drawn in bands, a picture is the very one drawn whole: every pixel's colour and the fringes of
// clear pixels that take their colour from a neighbour in another band.
TEST(Raster, BandsDrawTheSamePictureAsOneCanvas) {
    auto draw = [](Raster& r) {
        const Vec2 c{0.5f, 0.5f};
        r.Fill(Sdf::Circle{c, 0.45f},
               Paint::Radial{c, 0.45f, {{0, Color::Hex(0x8fa4ff, 0.3f)}, {1, Color::Hex(0x5a4fd8, 0)}}});
        r.Glow(Sdf::Stroke<Sdf::Circle>{{c, 0.3f}, r.AtLeastPx(0.004f, 1.2f)}, Color::Hex(0xbfd0ff, 0.55f),
               0.05f, 1, Raster::Blend::ADD);
        r.Fill(Sdf::Capsule{{0.2f, 0.7f}, {0.8f, 0.35f}, 0.02f}, Color::Hex(0xdfe6ff, 0.6f));
        r.SoftFill(Sdf::Circle{{0.7f, 0.2f}, 0.1f}, Color::Hex(0x202040, 0.8f), 0.03f);
    };
    for (const int size : {37, 128}) {
        Raster whole(size, size);
        whole.SetView(static_cast<float>(size));
        draw(whole);
        const Pixmap expected = whole.ToPixmap();
        for (const int rows : {1, 7, 64, 500}) {
            const Pixmap banded = Raster::DrawInBands(size, size, static_cast<float>(size), rows, draw);
            EXPECT_TRUE(banded.rgba == expected.rgba) << size << " px in bands of " << rows;
        }
    }
}

TEST(Pixmap, BlendOverClipsAndSavePngWritesAFile) {
    Pixmap dst = Pixmap::Blank(4, 4);
    Pixmap src = Pixmap::Blank(3, 3);
    for (uint8_t& b : src.rgba)
        b = 255;
    // Source columns 0 and 1 land on columns 2 and 3, source rows 1 and 2 on rows 0 and 1; the
    // rest falls outside. So (3, 0) is painted, while (3, 2) is below the copy and (1, 0) left of
    // it.
    dst.BlendOver(src, 2, -1);  // partly outside
    EXPECT_EQ(dst.At(3, 0)[3], 255);
    EXPECT_EQ(dst.At(3, 2)[3], 0);
    EXPECT_EQ(dst.At(1, 0)[3], 0);
    const std::string path = std::string(MARBLE_BINARY_DIR) + "/art_test_pixmap.png";
    ASSERT_TRUE(dst.SavePng(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::remove(path.c_str());
}

TEST(Pixmap, ResizedKeepsFlatAreasFlatAndInterpolatesBetweenSamples) {
    // Two columns, black then white, stretched to eight: the ends keep their colours, the middle
    // climbs steadily, and every row is the same.
    Pixmap src = Pixmap::Blank(2, 2);
    for (int y = 0; y < 2; ++y) {
        uint8_t* white = src.At(1, y);
        white[0] = white[1] = white[2] = 255;
        // Blank leaves the colour bytes at zero, so the black column needs nothing but its alpha.
        src.At(0, y)[3] = white[3] = 255;
    }
    const Pixmap out = src.Resized(8, 3);
    ASSERT_TRUE(out.Valid());
    ASSERT_EQ(out.width, 8);
    ASSERT_EQ(out.height, 3);
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(out.At(0, y)[0], 0);
        EXPECT_EQ(out.At(7, y)[0], 255);
        for (int x = 1; x < 8; ++x)
            EXPECT_GE(out.At(x, y)[0], out.At(x - 1, y)[0]);
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(out.At(x, y)[3], 255) << "an opaque picture stays opaque";
    }
    EXPECT_EQ(out.At(3, 1)[0], out.At(3, 0)[0]);
    // A zero width yields a picture without pixels.
    EXPECT_EQ(src.Resized(0, 5).rgba.size(), 0u);
}
