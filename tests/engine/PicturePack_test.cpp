// The baked picture file: what is written is found again by name and asked size, and a file that is
// not whole is refused rather than read past its end.
#include "engine/render/PicturePack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
std::string TempPath(const std::string& name) {
    // The process id keeps test runs that share the temporary directory from using the same file.
    return (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))).string();
}
}  // namespace

TEST(PicturePack, FindsEachPictureByNameAndAskedSize) {
    const std::string path = TempPath("pack-roundtrip-");
    // The first two numbers are the asked size, used with the name as the key; the next two are
    // the size of the stored pixels and need not match it. The pixels take width x height x 4
    // bytes, so 2 x 1 needs 8.
    std::vector<PicturePack::Picture> pictures = {
        {"glow", 40, 40, 2, 1, false, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"glow", 41, 41, 1, 1, true, {9, 9, 9, 255}},  // the same name at another size
        {"back", 540, 960, 1, 2, true, {1, 1, 1, 255, 2, 2, 2, 255}},
    };
    std::string error;
    ASSERT_TRUE(PicturePack::Write(path, pictures, &error)) << error;
    PicturePack pack;
    ASSERT_TRUE(pack.Open(path, &error)) << error;
    EXPECT_EQ(pack.Size(), 3u);
    for (const auto& p : pictures) {
        const PicturePack::View* v = pack.Find(p.name, p.askedWidth, p.askedHeight);
        ASSERT_NE(v, nullptr) << p.name << " " << p.askedWidth;
        EXPECT_EQ(v->width, p.width);
        EXPECT_EQ(v->height, p.height);
        EXPECT_EQ(v->opaque, p.opaque);
        EXPECT_TRUE(std::equal(p.bgra.begin(), p.bgra.end(), v->bgra));
    }
    // The asked size must match exactly; the neighbouring 41 is not offered instead.
    EXPECT_EQ(pack.Find("glow", 42, 42), nullptr);
    EXPECT_EQ(pack.Find("other", 40, 40), nullptr);
    std::filesystem::remove(path);
}

TEST(PicturePack, RefusesTruncatedAndForeignFiles) {
    const std::string path = TempPath("pack-damaged-");
    std::string error;
    ASSERT_TRUE(PicturePack::Write(path, {{"a", 8, 8, 2, 2, false, std::vector<uint8_t>(16, 7)}}, &error));
    const auto whole = std::filesystem::file_size(path);
    // The cuts go from longest to shortest because they are made to the same file, and resizing
    // upwards would pad it with zeros. The first loses one byte, the second as many as the
    // picture's 16 bytes of pixels.
    for (const auto size : {whole - 1, whole - 16, uintmax_t{30}, uintmax_t{6}}) {
        std::filesystem::resize_file(path, size);
        PicturePack pack;
        EXPECT_FALSE(pack.Open(path, &error)) << "cut to " << size << " bytes";
        // After a failed Open the pack holds no pictures, so a lookup gives null.
        EXPECT_EQ(pack.Find("a", 8, 8), nullptr);
    }
    // Opening the stream empties the file first, so nothing of the cut pack remains.
    std::ofstream(path, std::ios::binary) << "not a pack at all, just some text";
    PicturePack pack;
    EXPECT_FALSE(pack.Open(path, &error));
    EXPECT_FALSE(pack.Open(path + ".missing", &error));
    std::filesystem::remove(path);
}
