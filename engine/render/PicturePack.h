#pragma once
// Sprite pictures drawn ahead of time (by the build), keyed by sprite name and pixel size, so a screen's
// first frame need not run the generators. The file is mapped, not read: a picture costs nothing until
// a texture is made from it (the pages are read ahead in one go). Pixels are stored in the textures' byte
// order (B, G, R, A).
//
// A picture is found by the size it was asked for, which a generator may answer with a smaller picture
// (a soft background drawn at half size and stretched).
//
// File: "MPAK", u32 version, u32 count, then per picture u32 name length, the name, u32 asked width and
// height, u32 width and height, u32 opaque, u64 offset of its pixels from the start of the file; all
// little-endian.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/OsServices.h"

class PicturePack {
public:
    struct Picture {
        std::string name;
        int askedWidth = 0, askedHeight = 0;
        int width = 0, height = 0;
        bool opaque = false;
        std::vector<uint8_t> bgra;
    };
    struct View {
        int width = 0, height = 0;
        bool opaque = false;
        const uint8_t* bgra = nullptr;
    };

    PicturePack() = default;
    ~PicturePack();
    PicturePack(const PicturePack&) = delete;
    PicturePack& operator=(const PicturePack&) = delete;

    static bool Write(const std::string& path, const std::vector<Picture>& pictures, std::string* error);
    // False (and an empty pack) for a missing, truncated or foreign file.
    bool Open(const std::string& path, std::string* error);
    void Close();
    // The memory of a picture that has been copied into a texture goes back to the system (it is read
    // again from the file should it be needed once more).
    void Release(const View& view) const;
    const View* Find(const std::string& name, int askedWidth, int askedHeight) const;
    size_t Size() const { return index.size(); }
    // How a picture is looked up: its name and asked size.
    static std::string Key(const std::string& name, int askedWidth, int askedHeight);

private:
    Os::FileView file;
    const uint8_t* data = nullptr;
    size_t length = 0;
    std::unordered_map<std::string, View> index;
};
