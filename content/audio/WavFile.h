#pragma once
// Canonical RIFF/WAVE encoding of an AudioBuffer: one "fmt " chunk (PCM, 16 bits) and one "data"
// chunk, little-endian, 44 bytes of header.
#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/AudioBuffer.h"

std::vector<uint8_t> EncodeWav(const AudioBuffer& buffer);
// False, with the reason in `error`, when the file cannot be written.
bool WriteWav(const std::string& path, const AudioBuffer& buffer, std::string& error);
