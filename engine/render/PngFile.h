#pragma once
// PNG files of RGBA pictures (screenshots, baked art), written and read with libpng, which the font
// library has loaded already: no image library joins the program for the few screenshots it takes.
#include <cstdint>
#include <string>

#include "engine/render/Pixmap.h"

namespace PngFile {
// Rows of `pitch` bytes from the top, 4 bytes a pixel in the order R, G, B, A; false (with the reason
// in `error`) when the file cannot be written.
bool Write(const std::string& path, const uint8_t* rgba, int width, int height, int pitch,
           std::string* error);
// Any PNG file as RGBA; false (with the reason) when it cannot be read.
bool Read(const std::string& path, Pixmap* out, std::string* error);
}  // namespace PngFile
