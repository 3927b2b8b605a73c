/*
 * Writes and reads PNG files as RGBA bytes, through SDL_image in the browser build and libpng's
 * simplified API elsewhere. Both branches offer the same two functions and must keep the same
 * contract: false on failure, with the reason stored only if the caller passed an error string.
 * Library objects are released on success and failure alike.
 */
#include "engine/render/PngFile.h"

#if defined(__EMSCRIPTEN__)
#include <SDL.h>
#include <SDL_image.h>
#else
#include <png.h>
#endif

#include <cstring>

namespace PngFile {
#if defined(__EMSCRIPTEN__)
// The browser build links its image library statically: no start-up to save there.
bool Write(const std::string& path, const uint8_t* rgba, int width, int height, int pitch,
           std::string* error) {
    // The surface only borrows the bytes; IMG_SavePNG does not write through it.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, pitch,
                                                        SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

bool Read(const std::string& path, Pixmap* out, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!s) {
        if (error) *error = IMG_GetError();
        return false;
    }
    *out = Pixmap::Blank(s->w, s->h);
    // Rows are copied one by one because a surface's pitch may exceed width * 4, while a Pixmap
    // has no padding.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out->At(0, y), static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return true;
}
#else
bool Write(const std::string& path, const uint8_t* rgba, int width, int height, int pitch,
           std::string* error) {
    // libpng requires the struct to be zeroed and its version set before the first call.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba, pitch, nullptr) != 0;
    if (!ok && error) *error = image.message;
    png_image_free(&image);
    return ok;
}

bool Read(const std::string& path, Pixmap* out, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    bool ok = png_image_begin_read_from_file(&image, path.c_str()) != 0;
    if (ok) {
        // Set after the header is read, which fills in the file's own format; libpng then converts
        // to this one.
        image.format = PNG_FORMAT_RGBA;
        *out = Pixmap::Blank(static_cast<int>(image.width), static_cast<int>(image.height));
        // A row stride of 0 means tightly packed rows, as Pixmap stores them. If this step fails,
        // `out` has already been replaced, so its content counts only when true is returned.
        ok = png_image_finish_read(&image, nullptr, out->rgba.data(), 0, nullptr) != 0;
    }
    if (!ok && error) *error = image.message;
    png_image_free(&image);
    return ok;
}
#endif
}  // namespace PngFile
