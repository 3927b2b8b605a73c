#pragma once
// The length of an Ogg Vorbis file (the compressed music), from its first and last pages only: the
// sample rate of the identification header and the last page's granule position (samples so far).
#include <string>

namespace OggInfo {
// False when the file is missing or not Ogg Vorbis.
bool Seconds(const std::string& path, float* seconds);
}  // namespace OggInfo
