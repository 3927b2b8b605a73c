// PNG files hold exactly the pixels written: every alpha, colour under full transparency, odd sizes,
// a pitch wider than the row; what cannot be written or read says why.
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/HeadlessRuntime.h"

TEST(PngFile, WritesAndReadsBackTheSamePixels) {
    constexpr int W = 7, H = 5, PITCH = W * 4 + 12;
    std::vector<uint8_t> rows(static_cast<size_t>(PITCH) * H, 0xee);
    Pixmap expected = Pixmap::Blank(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int c = 0; c < 4; ++c) {
                const auto v = static_cast<uint8_t>((x * 37 + y * 91 + c * 53) * (c == 3 ? 5 : 1));
                expected.At(x, y)[c] = v;
                rows[static_cast<size_t>(y * PITCH + x * 4 + c)] = v;
            }
    expected.At(0, 0)[3] = 0;  // colour that no alpha shows stays
    rows[3] = 0;
    const std::string path = TestOutputPath("png-roundtrip.png");
    std::string error;
    ASSERT_TRUE(PngFile::Write(path, rows.data(), W, H, PITCH, &error)) << error;
    Pixmap back;
    ASSERT_TRUE(PngFile::Read(path, &back, &error)) << error;
    EXPECT_EQ(back.width, W);
    EXPECT_EQ(back.height, H);
    EXPECT_TRUE(back.rgba == expected.rgba);
}

TEST(PngFile, FailuresSayWhy) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(PngFile::Write("/nonexistent/dir/x.png", pixel, 1, 1, 4, &error));
    EXPECT_FALSE(error.empty());
    const std::string notPng = TestOutputPath("not-a-png.png");
    std::ofstream(notPng) << "GIF89a";
    Pixmap out;
    error.clear();
    EXPECT_FALSE(PngFile::Read(notPng, &out, &error));
    EXPECT_FALSE(error.empty());
}
